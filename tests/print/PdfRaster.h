#pragma once

#include <QImage>
#include <QString>

// The page of a PDF drawn in grey at 10 dots to the millimetre (pdftoppm at 254 dpi).
QImage pageImage(const QString& pdfPath);

// Whether any dot in the box (mm from the page's top-left corner) is dark.
bool inked(const QImage& page, double left, double top, double right, double bottom);

// The box (mm) that holds every dark dot of the page; empty when there is none.
struct InkBox {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool empty = true;
};
InkBox inkBox(const QImage& page);
