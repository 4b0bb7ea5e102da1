#pragma once

#include "sheets/record/MntPara.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ListCells;
class PrintSurface;
struct PrintRecord;

// Where one label of a printout of several lands: the page of the document, from 0, and
// the label's position on that page's sheet, counted row by row from 0.
struct LabelPlace {
    int page = 0;
    int position = 0;
    friend bool operator==(const LabelPlace&, const LabelPlace&) = default;
};

// The places of count labels, one after another from the first position; when the sheet's
// labels run out the next one starts a new page at position 0.
std::vector<LabelPlace> consecutivePlaces(int count, int firstPosition, int labelsPerSheet);

// One list of a printout of several labels.
struct BatchLabel {
    std::shared_ptr<const ListCells> cells;
    int64_t diskAll = 0;
    // Keeps the label's print with its disk, once the document was delivered.
    std::function<void(PrintRecord)> record;
};

// Several lists on consecutive labels of the sheet, in one document.
struct LabelBatch {
    std::vector<BatchLabel> labels;
    const MntPara& sheet;
    QString sheetName;
    int firstPosition = 0;
    QString font;
    // The printer or PDF file, with the printer's position correction applied.
    PrintSurface& target;
    QDateTime now;
    std::function<void(const QString&)> showMessage;
    // Marks the labels of the sheet left in the printer used, the positions of the last
    // page's; freshSheet when that page is not the first, whose sheet had no label used
    // before. An empty one marks nothing.
    std::function<void(const QList<int>& positions, bool freshSheet)> markUsed = {};
};

// The labels' places on the batch's sheet.
std::vector<LabelPlace> batchPlaces(const LabelBatch& batch);

// The titles, as the labels print them, that are too wide for a label even at 7 points.
QStringList titlesTooLong(const LabelBatch& batch, PrintSurface& measuring);

// Draws every label at its place in one document on the surface and ends it; true when the
// document was delivered. Before anything is drawn, a sheet without labels to print on, a
// first position beyond its labels, or titles too long are told through showMessage (every
// such title in one message), and nothing is drawn.
bool drawLabelBatch(const LabelBatch& batch, PrintSurface& surface,
                    const std::function<void(const QString&)>& showMessage);

// Names the document after the first title, draws the batch on its target and, the moment
// the document is delivered, keeps each label's print with its disk and marks the labels
// used. True when delivered.
bool runLabelBatch(const LabelBatch& batch);
