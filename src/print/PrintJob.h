#pragma once

#include "print/LayoutContext.h"
#include "sheets/record/MntPara.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

class ListCells;
class PrintSurface;
struct PrintRecord;

// The three printouts of a list.
enum class Printout { Label, MoCase, CdCase };

// One printout of the list, as the position dialog and the command line start it.
struct PrintJob {
    Printout printout = Printout::Label;
    const ListCells& list;
    int lineCount = 0;  // the list's lines: a long one turns the CD insert across the page
    const MntPara& sheet;
    QString sheetName;
    int position = 0;
    int columns = 2;  // of the position dialog's grid, which the position counts across
    QString font;
    int64_t diskAll = 0;
    // The printer or PDF file, with the printer's position correction applied.
    PrintSurface& target;
    QDateTime now;
    std::function<void(const QString&)> showMessage;
    std::function<void()> closePaperDialog = [] {};
    // Keeps the cells printed once the document reached its printer or file; an empty one
    // keeps nothing.
    std::function<void(PrintRecord)> record;
    // Keeps the label of a delivered label printout as used, its position counted in the
    // sheet's own columns; an empty one keeps nothing.
    std::function<void(const QList<int>& positions)> markUsed;
};

// The orientation of a CD insert: across the page (2) for more than 140 lines, else upright.
int cdCaseOrientation(int lineCount);

// Turns the target for the printout, names the job after the title, runs the layout and,
// the moment the document is delivered, records the cells printed and marks the label used.
// True when it was delivered.
bool runPrintJob(const PrintJob& job);

// Runs draw, which returns whether its document was delivered, with keep called once the
// moment the target reports the delivery, or after draw when it delivered unreported.
// True when delivered.
bool deliverKeepingOnce(PrintSurface& target, const std::function<void()>& keep, const std::function<bool()>& draw);

// The job's layout drawn on another surface, as the preview draws it; the context's own
// messages and dialog closing are the job's unless the caller replaces them.
LayoutContext layoutContextOf(const PrintJob& job, PrintSurface& surface);
void drawPrintout(Printout printout, const LayoutContext& context);

// What the catalogue keeps of a delivered printout of the list: its cells and usage, where
// and when it was printed.
PrintRecord printRecordOf(const ListCells& list, const QDateTime& printed, const QString& sheetName, int position,
                          Printout printout);

// What the catalogue keeps a printout as: "label", "mo-case" or "cd-case".
QString printoutKind(Printout printout);
