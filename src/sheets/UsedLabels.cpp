#include "sheets/UsedLabels.h"

#include "base/Platform.h"
#include "files/FileSystem.h"
#include "sheets/record/MntPara.h"
#include "startup/App.h"
#include "text/LineReader.h"
#include "text/LineWriter.h"

#include <QBuffer>
#include <QDir>
#include <algorithm>
#include <optional>

namespace {

const QChar kField = u'\t';
const QChar kPositionSeparator = u' ';

std::optional<int> positiveNumber(const QString& text)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    // Only plain digits: "+2" or " 2" is no number this file writes.
    if (!ok || number <= 0 || text.front() == u'+' || text.trimmed() != text)
        return std::nullopt;
    return number;
}

qint64 labelCountOf(SheetGrid grid)
{
    return qint64(grid.columns) * qint64(grid.rows);
}

bool within(SheetGrid grid, int position)
{
    return grid.columns > 0 && grid.rows > 0 && position >= 0 && position < labelCountOf(grid);
}

// The positions of a line, or nothing when one of them cannot be read.
std::optional<QList<int>> positionsOf(const QString& text, SheetGrid grid)
{
    QList<int> positions;
    if (text.isEmpty())
        return positions;
    for (const QString& word : text.split(kPositionSeparator)) {
        bool ok = false;
        const int position = word.toInt(&ok);
        if (!ok || word.front() == u'+' || word.front() == u'-' || !within(grid, position))
            return std::nullopt;
        positions.append(position);
    }
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

// The bytes of whole lines within the bound: a line cut by the bound is no line.
QByteArray boundedLines(QIODevice& file)
{
    QByteArray bytes = file.read(UsedLabels::kMaxBytes + 1);
    if (bytes.size() > UsedLabels::kMaxBytes) {
        bytes.truncate(UsedLabels::kMaxBytes);
        bytes.truncate(std::max(bytes.lastIndexOf('\r'), qsizetype(0)));
    }
    return bytes;
}

}  // namespace

SheetGrid gridOf(const MntPara& sheet)
{
    return SheetGrid{sheet.NumCol, sheet.NumRow};
}

UsedLabels UsedLabels::parse(const QByteArray& bytes)
{
    UsedLabels store;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    LineReader reader(buffer);
    while (const auto line = reader.next()) {
        const QStringList fields = line->text.split(kField);
        // A name with bytes CP932 does not define names no sheet: sheet names are CP932 text.
        if (line->overlong || fields.size() != 4 || fields[0].isEmpty() || fields[0].contains(QChar::ReplacementCharacter)
            || store.find(fields[0]))
            continue;
        const std::optional<int> columns = positiveNumber(fields[1]);
        const std::optional<int> rows = positiveNumber(fields[2]);
        if (!columns || !rows)
            continue;
        const SheetGrid grid{*columns, *rows};
        if (const std::optional<QList<int>> positions = positionsOf(fields[3], grid))
            store.sheets_.append(Sheet{fields[0], grid, *positions});
    }
    return store;
}

QByteArray UsedLabels::text() const
{
    QStringList lines;
    for (const Sheet& sheet : sheets_) {
        if (sheet.positions.isEmpty())
            continue;
        QStringList positions;
        for (const int position : sheet.positions)
            positions.append(QString::number(position));
        lines.append(QStringList{sheet.name, QString::number(sheet.grid.columns), QString::number(sheet.grid.rows),
                                 positions.join(kPositionSeparator)}
                         .join(kField));
    }
    return cp932Lines(lines);
}

QString UsedLabels::path(const App& app)
{
    return app.programFile(QString::fromLatin1(kFileName));
}

UsedLabels UsedLabels::load(App& app)
{
    const auto file = app.files.openForReading(path(app));
    return file ? parse(boundedLines(*file)) : UsedLabels{};
}

bool UsedLabels::save(App& app) const
{
    return app.files.replaceFile(path(app), text());
}

const UsedLabels::Sheet* UsedLabels::find(const QString& sheetName) const
{
    const auto found = std::find_if(sheets_.begin(), sheets_.end(),
                                    [&](const Sheet& sheet) { return sheet.name == sheetName; });
    return found == sheets_.end() ? nullptr : &*found;
}

bool UsedLabels::isUsed(const QString& sheetName, int position) const
{
    const Sheet* sheet = find(sheetName);
    return sheet && sheet->positions.contains(position);
}

int UsedLabels::firstFree(const QString& sheetName, int labelCount) const
{
    for (int position = 0; position < labelCount; ++position) {
        if (!isUsed(sheetName, position))
            return position;
    }
    return -1;
}

QList<int> UsedLabels::usedPositions(const QString& sheetName) const
{
    const Sheet* sheet = find(sheetName);
    return sheet ? sheet->positions : QList<int>{};
}

void UsedLabels::markUsed(const QString& sheetName, const QList<int>& positions, SheetGrid grid)
{
    regrid(sheetName, grid);
    auto found = std::find_if(sheets_.begin(), sheets_.end(),
                              [&](const Sheet& sheet) { return sheet.name == sheetName; });
    if (found == sheets_.end())
        found = sheets_.insert(sheets_.end(), Sheet{sheetName, grid, {}});
    Sheet& sheet = *found;
    for (const int position : positions) {
        if (within(grid, position) && !sheet.positions.contains(position))
            sheet.positions.append(position);
    }
    std::sort(sheet.positions.begin(), sheet.positions.end());
}

void UsedLabels::clear(const QString& sheetName)
{
    sheets_.removeIf([&](const Sheet& sheet) { return sheet.name == sheetName; });
}

bool UsedLabels::regrid(const QString& sheetName, SheetGrid grid)
{
    const Sheet* sheet = find(sheetName);
    if (!sheet || sheet->grid == grid)
        return false;
    const bool hadMarks = !sheet->positions.isEmpty();
    clear(sheetName);
    return hadMarks;
}

std::function<void(const QList<int>&)> usedLabelsMarker(App& app)
{
    return [&app, sheetName = app.run.MntName, grid = gridOf(app.mntPara)](const QList<int>& positions) {
        markLabelsUsed(app, sheetName, positions, grid);
    };
}

QString usedLabelsUnwritable(const QString& path)
{
    return QStringLiteral("使用済みのラベルを記録できません。\n") + QDir::toNativeSeparators(path);
}

bool markLabelsUsed(App& app, const QString& sheetName, const QList<int>& positions, SheetGrid grid,
                    bool freshSheet)
{
    UsedLabels used = UsedLabels::load(app);
    if (freshSheet)
        used.clear(sheetName);
    used.markUsed(sheetName, positions, grid);
    if (used.save(app))
        return true;
    app.ui.MsgBox(usedLabelsUnwritable(UsedLabels::path(app)), mb::Exclamation);
    return false;
}
