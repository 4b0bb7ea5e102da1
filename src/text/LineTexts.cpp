#include "text/LineTexts.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

LineTexts::LineTexts(std::initializer_list<QStringView> lines)
{
    for (const QStringView line : lines)
        append(line);
}

LineTexts::LineTexts(const QStringList& lines)
{
    reserveLines(lines.size());
    for (const QString& line : lines)
        append(line);
}

QStringView LineTexts::at(qsizetype line) const
{
    const qsizetype start = startOf(line);
    return QStringView(chars_).sliced(start, ends_.at(line) - start);
}

void LineTexts::append(QStringView head, QStringView tail)
{
    const uint32_t end = checkedEnd(chars_.size() + head.size() + tail.size());
    // An empty view may carry no address at all, which Qt would hand to memcpy.
    if (!head.isEmpty())
        chars_.append(head);
    if (!tail.isEmpty())
        chars_.append(tail);
    ends_.append(end);
}

void LineTexts::insert(qsizetype line, QStringView text)
{
    const qsizetype start = startOf(line);
    checkedEnd(chars_.size() + text.size());
    if (!text.isEmpty())
        chars_.insert(start, text);
    ends_.insert(line, uint32_t(start));
    moveEnds(line, text.size());
}

void LineTexts::replace(qsizetype line, QStringView text)
{
    const qsizetype start = startOf(line);
    const qsizetype length = ends_.at(line) - start;
    checkedEnd(chars_.size() - length + text.size());
    if (text.isEmpty())
        chars_.remove(start, length);
    else
        chars_.replace(start, length, text.data(), text.size());
    moveEnds(line, text.size() - length);
}

void LineTexts::removeAt(qsizetype line)
{
    const qsizetype start = startOf(line);
    const qsizetype length = ends_.at(line) - start;
    chars_.remove(start, length);
    ends_.removeAt(line);
    moveEnds(line, -length);
}

void LineTexts::clear()
{
    chars_.clear();
    ends_.clear();
}

void LineTexts::squeeze()
{
    chars_.squeeze();
    ends_.squeeze();
}

// Compared element by element: Qt's own comparison of two empty lists may hand memcmp a
// list without storage.
bool operator==(const LineTexts& a, const LineTexts& b)
{
    return std::equal(a.ends_.begin(), a.ends_.end(), b.ends_.begin(), b.ends_.end())
           && QStringView(a.chars_) == QStringView(b.chars_);
}

QStringList LineTexts::toStringList() const
{
    QStringList lines;
    lines.reserve(size());
    for (const QStringView line : *this)
        lines.append(line.toString());
    return lines;
}

// Every end from fromLine on moves by the same count of characters.
void LineTexts::moveEnds(qsizetype fromLine, qsizetype by)
{
    for (qsizetype line = fromLine; line < size(); ++line)
        ends_[line] = uint32_t(ends_.at(line) + by);
}

// Ends are kept in 32 bits; a list of more characters than that is refused, not wrapped.
uint32_t LineTexts::checkedEnd(qsizetype end)
{
    if (end > qsizetype(std::numeric_limits<uint32_t>::max()))
        throw std::length_error("LineTexts: more characters than a list can hold");
    return uint32_t(end);
}
