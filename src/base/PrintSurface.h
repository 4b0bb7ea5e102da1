#pragma once

#include "base/LineHeight.h"

#include <QString>
#include <functional>
#include <optional>

// A band of the page from its left to its right edge, in mm.
struct ClipBand {
    double left = 0;
    double right = 0;
};

class QWidget;

// The page of a document in millimetres: the paper's size and, within it, the area the
// printer can print, both from the paper's top-left corner.
struct PrintPage {
    double width = 210;
    double height = 297;
    double printableLeft = 0;
    double printableTop = 0;
    double printableWidth = 210;
    double printableHeight = 297;
};

// The one page printer of the program, addressed in millimetres from the top-left corner
// of the printable page. A document opens at the first text or line drawn.
class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    // 1 portrait, 2 landscape; applies to the next document that opens.
    virtual void setOrientation(int orientation) = 0;
    virtual int orientation() const = 0;
    // 6: millimetres, the only mode the layouts use.
    virtual void setScaleMode(int mode) = 0;

    virtual void setFontName(const QString& name) = 0;
    virtual QString fontName() const = 0;
    virtual void setFontSize(double points) = 0;
    virtual double fontSize() const = 0;
    virtual void setFontBold(bool bold) = 0;
    virtual bool fontBold() const = 0;

    virtual void setCurrentX(double mm) = 0;
    virtual double currentX() const = 0;
    virtual void setCurrentY(double mm) = 0;
    virtual double currentY() const = 0;

    // Draws text at the current position; endLine moves to x 0 one line height down,
    // otherwise the position moves to the end of the text.
    virtual void PrintText(const QString& text, bool endLine) = 0;
    virtual double TextWidth(const QString& text) = 0;
    // How far a line end moves down in the current font, in mm.
    virtual double LineHeight() { return lineHeightMm(fontSize()); }
    virtual void Line(double x1, double y1, double x2, double y2) = 0;
    // 0 solid, 1 dashed.
    virtual void setDrawStyle(int style) = 0;
    virtual int drawStyle() const = 0;
    // What is drawn from now on outside the band is cut off; none cuts off nothing.
    virtual void setClip(std::optional<ClipBand> band) = 0;

    // The name the next document carries in the print queue.
    virtual void setDocumentName(const QString& name) = 0;
    virtual QString documentName() const = 0;

    // Ends the document; true when it was delivered: saved as a PDF file or accepted by its
    // print queue. False when none was open, it was killed, or it could not be saved or sent.
    virtual bool EndDoc() = 0;
    virtual void KillDoc() = 0;
    // Ends the page and goes on on a fresh page of the same document, at (0, 0); does nothing
    // while no document is open.
    virtual void NewPage() = 0;
    // Runs the moment a document is delivered, before the surface tells the user anything of
    // it, so that what the caller keeps of a printout is kept even when the program ends while
    // that message is open. A surface that tells nothing need not run it: its caller learns of
    // the delivery from EndDoc. An empty one runs nothing.
    virtual void setDeliveryWatch(std::function<void()> watch) { (void)watch; }

    // The user has asked to print: a surface may ready what its first document needs while
    // the user picks where it goes.
    virtual void prepare() {}

    // The printer setup, shown over the given window; a surface without a printer to set up
    // has none, and a cancel changes nothing.
    virtual void setUpPrinter(QWidget* /*over*/) {}

    // The page the next document gets, in the orientation set; an A4 page that is printable
    // to its edges unless the surface knows a printer's.
    virtual PrintPage page() { return orientation() == 2 ? PrintPage{297, 210, 0, 0, 297, 210} : PrintPage{}; }
    // The print queue the next document goes to; empty for the PDF files made when no
    // printer is installed.
    virtual QString queueName() const { return {}; }
};
