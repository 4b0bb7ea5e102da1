#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class App;
struct MntPara;

// The columns and rows a sheet's label positions are counted in.
struct SheetGrid {
    int columns = 0;
    int rows = 0;
    friend bool operator==(const SheetGrid&, const SheetGrid&) = default;
};

SheetGrid gridOf(const MntPara& sheet);

// UsedLabels.txt in the program folder: which labels of each sheet have been printed on, so
// that the position dialog can show them and a printout can start at the first free one.
// CP932, CR LF, one line per sheet: the sheet name, its columns, its rows and the used
// positions (counted from 0, row by row), separated by tabs, the positions by spaces:
//     Q7-40916<TAB>2<TAB>5<TAB>0 1 4
// A sheet name holds no tab, since control characters are refused in names. A line that
// cannot be read marks nothing, nor does a position outside its grid; of two lines for one
// sheet the first counts. A missing or damaged file is a store without marks.
class UsedLabels {
public:
    static constexpr const char* kFileName = "UsedLabels.txt";
    // Only this much of the file is read, as the program's other files are bounded.
    static constexpr qint64 kMaxBytes = 1024 * 1024;

    static UsedLabels parse(const QByteArray& bytes);
    QByteArray text() const;

    // The store of the program folder; a missing, unreadable or damaged file has no marks.
    static UsedLabels load(App& app);
    // Replaces the program folder's file whole; false when it cannot (the old file stays).
    bool save(App& app) const;
    static QString path(const App& app);

    bool isUsed(const QString& sheetName, int position) const;
    // The lowest position below labelCount not used, or -1 when every one is.
    int firstFree(const QString& sheetName, int labelCount) const;
    QList<int> usedPositions(const QString& sheetName) const;
    // Positions outside the grid are not kept; marks of the sheet made on another grid are
    // dropped first, since their positions stand for other labels.
    void markUsed(const QString& sheetName, const QList<int>& positions, SheetGrid grid);
    void clear(const QString& sheetName);
    // The sheet now has this grid: marks made on another are dropped. True when any were.
    bool regrid(const QString& sheetName, SheetGrid grid);

    friend bool operator==(const UsedLabels&, const UsedLabels&) = default;

private:
    struct Sheet {
        QString name;
        SheetGrid grid;
        QList<int> positions;  // ascending, each once
        friend bool operator==(const Sheet&, const Sheet&) = default;
    };
    const Sheet* find(const QString& sheetName) const;

    QList<Sheet> sheets_;
};

// The message for a UsedLabels.txt that cannot be written.
QString usedLabelsUnwritable(const QString& path);

// Keeps the positions as used on the sheet in the program folder's store; false, after
// telling the user, when the store cannot be saved. On a fresh sheet the sheet's earlier marks
// are dropped in the same save, since none of its labels was used before.
bool markLabelsUsed(App& app, const QString& sheetName, const QList<int>& positions, SheetGrid grid,
                    bool freshSheet = false);
// What a print job calls to mark its labels: markLabelsUsed on the current sheet as it is now.
std::function<void(const QList<int>& positions)> usedLabelsMarker(App& app);
