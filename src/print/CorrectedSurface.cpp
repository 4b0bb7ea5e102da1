#include "print/CorrectedSurface.h"

#include "print/PrintersMap.h"

CorrectedSurface::CorrectedSurface(PrintSurface& inner, Corrections corrections)
    : inner_(inner), corrections_(std::move(corrections))
{
}

CorrectedSurface::Corrections CorrectedSurface::fromMapFile(FileSystem& files, const QString& path)
{
    // The file system is held by reference and must outlive the returned function; the path is
    // copied.
    return [&files, path](const QString& printer) { return PrintersMap::read(files, path).correction(printer); };
}

Shift CorrectedSurface::shift()
{
    // Without a corrections function the printer counts as having a zero correction.
    if (!shift_) {
        const QString printer = printerMapName(inner_.queueName());
        shift_ = shiftOf(corrections_ ? corrections_(printer) : PositionCorrection{}, inner_.page());
    }
    // The position already set follows a move that changed.
    if (*shift_ != applied_) {
        // With a layout x of 10 and a move going from 2 to 5, the inner 12 becomes 15 and the
        // layout still reads 10.
        inner_.setCurrentX(inner_.currentX() - applied_.x + shift_->x);
        inner_.setCurrentY(inner_.currentY() - applied_.y + shift_->y);
        applied_ = *shift_;
    }
    return *shift_;
}

void CorrectedSurface::setOrientation(int orientation)
{
    inner_.setOrientation(orientation);
    // The orientation applies to the next document, whose printable corner may lie elsewhere.
    if (!documentOpen_)
        shift_.reset();
}

void CorrectedSurface::setCurrentX(double mm)
{
    inner_.setCurrentX(mm + shift().x);
}

double CorrectedSurface::currentX() const
{
    // Uses applied_, not shift_: after a reset the inner position still holds the old move.
    return inner_.currentX() - applied_.x;
}

void CorrectedSurface::setCurrentY(double mm)
{
    inner_.setCurrentY(mm + shift().y);
}

double CorrectedSurface::currentY() const
{
    return inner_.currentY() - applied_.y;
}

void CorrectedSurface::openIfNone()
{
    if (documentOpen_)
        return;
    shift();
    documentOpen_ = true;
}

void CorrectedSurface::PrintText(const QString& text, bool endLine)
{
    openIfNone();
    inner_.PrintText(text, endLine);
    if (endLine)
        inner_.setCurrentX(shift().x);
}

void CorrectedSurface::Line(double x1, double y1, double x2, double y2)
{
    openIfNone();
    const Shift move = shift();
    inner_.Line(x1 + move.x, y1 + move.y, x2 + move.x, y2 + move.y);
}

void CorrectedSurface::setClip(std::optional<ClipBand> band)
{
    if (band) {
        // A band has only left and right edges, so the vertical move does not matter here.
        const double move = shift().x;
        band = ClipBand{band->left + move, band->right + move};
    }
    inner_.setClip(band);
}

bool CorrectedSurface::EndDoc()
{
    const bool delivered = inner_.EndDoc();
    documentOpen_ = false;
    // applied_ stays, so that the next shift() can take the old move off the position.
    shift_.reset();
    return delivered;
}

void CorrectedSurface::KillDoc()
{
    inner_.KillDoc();
    documentOpen_ = false;
    shift_.reset();
}

void CorrectedSurface::NewPage()
{
    if (!documentOpen_)
        return;
    inner_.NewPage();
    setCurrentX(0);
    setCurrentY(0);
}

void CorrectedSurface::setUpPrinter(QWidget* over)
{
    inner_.setUpPrinter(over);
    // Another printer may have been chosen, with its own correction and page.
    if (!documentOpen_)
        shift_.reset();
}
