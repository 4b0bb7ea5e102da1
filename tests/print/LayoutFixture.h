#pragma once

#include "support/FixedClock.h"
#include "support/RecordingSurface.h"
#include "support/TestLayoutContext.h"
#include "print/LayoutContext.h"
#include "print/ListCells.h"

#include <QStringList>
#include <array>

// The main window's cells for a layout test: cell i holds "c<i>" unless a test sets it.
class FakeCells : public ListCells {
public:
    FakeCells()
    {
        for (int i = 1; i < int(cells.size()); ++i)
            cells[i] = QStringLiteral("c%1").arg(i);
        cells[0] = QStringLiteral("Title");
    }
    QString cellText(int index) const override { return cells.at(index); }
    QString usageText() const override { return usage; }

    std::array<QString, 175> cells;
    QString usage;
};

// One layout run on the recording surface, with the messages and paper-dialog closes seen.
struct LayoutRun {
    RecordingSurface surface;
    FakeCells cells;
    QStringList messages;
    int paperDialogCloses = 0;
    // Labels that hold the layout at full size.
    MntPara sheet{10, 5, 55, 86, 2, 0, 2, 4};
    QString font = QStringLiteral("ＭＳ Ｐゴシック");
    int position = 0;
    int columns = 2;
    int64_t diskAll = 0;
    QDateTime now = FixedClock().time;

    LayoutContext context() { return contextOn(surface); }
    // The same inputs, drawn on another surface.
    LayoutContext contextOn(PrintSurface& drawnOn)
    {
        LayoutContext context = testLayoutContext(drawnOn, cells, sheet, position, now);
        context.PrnFont = font;
        context.DiskAll = diskAll;
        context.columns = columns;
        context.showMessage = [this](const QString& text) { messages << text; };
        context.closePaperDialog = [this] { ++paperDialogCloses; };
        return context;
    }
    // The text calls other than the spaces that open a document and follow the title.
    std::vector<SurfaceCall> printed() const
    {
        std::vector<SurfaceCall> found;
        for (const SurfaceCall& c : surface.texts()) {
            if (c.text != QStringLiteral(" "))
                found.push_back(c);
        }
        return found;
    }
    QStringList printedTexts() const
    {
        QStringList texts;
        for (const SurfaceCall& c : printed())
            texts << c.text;
        return texts;
    }
    std::vector<SurfaceCall::Kind> documentEvents() const
    {
        std::vector<SurfaceCall::Kind> events;
        for (const SurfaceCall& c : surface.calls) {
            if (c.kind == SurfaceCall::Kind::EndDoc || c.kind == SurfaceCall::Kind::KillDoc)
                events.push_back(c.kind);
        }
        return events;
    }
};

// A width that grows with the size: the text's characters times size times perCharPerPoint.
inline auto widthPerCharAndPoint(double perCharPerPoint)
{
    return [perCharPerPoint](const QString& text, double pointSize) {
        return double(text.size()) * pointSize * perCharPerPoint;
    };
}
