#pragma once

#include "print/PositionCorrection.h"

#include <functional>
#include <optional>

class FileSystem;

// The one place where a printer's position correction is applied: every position the
// layouts set, read or draw at is moved by the correction of the printer the document goes
// to, taken when the document opens and kept until it ends. The layouts go on counting
// from (0, 0): a line end still starts the next line at their x 0.
class CorrectedSurface : public PrintSurface {
public:
    // The correction of a printer by its Printers.map name.
    using Corrections = std::function<PositionCorrection(const QString& printerMapName)>;

    CorrectedSurface(PrintSurface& inner, Corrections corrections);

    // Reads Printers.map in the folder at each document, so a correction saved while the
    // program runs counts from the next printout on.
    static Corrections fromMapFile(FileSystem& files, const QString& path);

    // The move of the open document, or of the next one while none is open.
    Shift shift();

    void setOrientation(int orientation) override;
    int orientation() const override { return inner_.orientation(); }
    void setScaleMode(int mode) override { inner_.setScaleMode(mode); }
    void setFontName(const QString& name) override { inner_.setFontName(name); }
    QString fontName() const override { return inner_.fontName(); }
    void setFontSize(double points) override { inner_.setFontSize(points); }
    double fontSize() const override { return inner_.fontSize(); }
    void setFontBold(bool bold) override { inner_.setFontBold(bold); }
    bool fontBold() const override { return inner_.fontBold(); }

    void setCurrentX(double mm) override;
    double currentX() const override;
    void setCurrentY(double mm) override;
    double currentY() const override;

    void PrintText(const QString& text, bool endLine) override;
    double TextWidth(const QString& text) override { return inner_.TextWidth(text); }
    double LineHeight() override { return inner_.LineHeight(); }
    void Line(double x1, double y1, double x2, double y2) override;
    void setDrawStyle(int style) override { inner_.setDrawStyle(style); }
    int drawStyle() const override { return inner_.drawStyle(); }
    void setClip(std::optional<ClipBand> band) override;
    void setDocumentName(const QString& name) override { inner_.setDocumentName(name); }
    QString documentName() const override { return inner_.documentName(); }

    bool EndDoc() override;
    void KillDoc() override;
    // The next page keeps the document's move.
    void NewPage() override;
    void setDeliveryWatch(std::function<void()> watch) override { inner_.setDeliveryWatch(std::move(watch)); }

    void setUpPrinter(QWidget* over) override;
    void prepare() override { inner_.prepare(); }
    PrintPage page() override { return inner_.page(); }
    QString queueName() const override { return inner_.queueName(); }

private:
    // A document opens at the first text or line; its move is fixed from then on.
    void openIfNone();

    PrintSurface& inner_;
    Corrections corrections_;
    std::optional<Shift> shift_;
    // The move the inner surface's position holds now.
    Shift applied_;
    bool documentOpen_ = false;
};
