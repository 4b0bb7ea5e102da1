/*
 * Builds and reads a disk's list as two parallel stores, texts and level bytes, in which the same
 * position means the same line, so both must grow together.
 */
#include "catalogue/DiskList.h"

DiskList::DiskList(std::initializer_list<CatalogueLine> lines) : DiskList(QList<CatalogueLine>(lines)) {}

DiskList::DiskList(const QList<CatalogueLine>& lines)
{
    reserve(lines.size());
    for (const CatalogueLine& line : lines)
        append(line.level, line.name);
}

void DiskList::reserve(qsizetype lines)
{
    texts_.reserveLines(lines);
    levels_.reserve(lines);
}

void appendLineText(LineTexts& texts, int level, QStringView name)
{
    if (level == 0)
        texts.append(name);
    else
        texts.append(SubEntryIndent, name);
}

void DiskList::append(int level, const QString& name)
{
    appendLineText(texts_, level, name);
    // One byte holds the level, so only 0 to 255 comes back unchanged.
    levels_.append(char(level));
}

QStringView DiskList::name(qsizetype position) const
{
    const QStringView text = texts_.at(position);
    // The indent is cut by its length alone: at level 1 "   a.txt" gives "a.txt".
    return level(position) == 0 ? text : text.sliced(SubEntryIndent.size());
}

QList<CatalogueLine> DiskList::lines() const
{
    QList<CatalogueLine> lines;
    lines.reserve(size());
    for (qsizetype position = 0; position < size(); ++position)
        lines.append({level(position), name(position).toString()});
    return lines;
}
