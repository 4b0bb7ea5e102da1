#pragma once

#include "base/StoredSettingsSurface.h"

#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

class QPainter;

// A surface that keeps what a layout draws, to be painted on a screen before it prints:
// texts are measured by the surface that will print them, so every title fits and every
// column ends as it will on paper, and the page is that surface's page.
class PreviewSurface : public StoredSettingsSurface {
public:
    struct Text {
        QString text;
        double x = 0;  // top-left corner, mm from the printable corner
        double y = 0;
        QString fontName;
        double fontSize = 0;
        bool bold = false;
        std::optional<ClipBand> clip;
        int page = 0;
    };
    struct Stroke {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int drawStyle = 0;
        std::optional<ClipBand> clip;
        int page = 0;
    };

    explicit PreviewSurface(PrintSurface& printer);

    const std::vector<Text>& texts() const { return texts_; }
    const std::vector<Stroke>& strokes() const { return strokes_; }
    // The page of the first document drawn, the one shown; every page of it has this size.
    const PrintPage& shownPage() const { return page_; }
    bool drawn() const { return drawn_; }
    // The pages of the document shown: 1 once drawn on, one more at each NewPage.
    int pageCount() const { return drawn_ ? pages_ : 0; }

    // Paints one page (from 0), its printable area's outline and what was drawn on it, at
    // the scale given in device pixels per millimetre, the page's corner at the painter's
    // origin.
    void paint(QPainter& painter, double pixelsPerMm, int page = 0) const;

    void PrintText(const QString& text, bool endLine) override;
    double TextWidth(const QString& text) override;
    double LineHeight() override;
    void Line(double x1, double y1, double x2, double y2) override;
    // Only the first document is kept: what a layout draws after it ended is no part of it.
    // A preview delivers nothing.
    bool EndDoc() override
    {
        ended_ = drawn_;
        return false;
    }
    void KillDoc() override;
    void NewPage() override;
    PrintPage page() override;
    QString queueName() const override { return printer_.queueName(); }

private:
    void openIfNone();
    bool keeps() const { return !ended_; }

    PrintSurface& printer_;
    std::vector<Text> texts_;
    std::vector<Stroke> strokes_;
    PrintPage page_;
    bool drawn_ = false;
    bool ended_ = false;
    int pages_ = 1;
};
