#pragma once

#include <QString>
#include <vector>

// Where a page printed on its sheet: the sheet's size and the box around every inked pixel,
// in mm from the sheet's top-left corner as it comes out of the printer.
struct RasterPage {
    double widthMm = 0;
    double heightMm = 0;
    bool inked = false;
    double inkLeftMm = 0;
    double inkTopMm = 0;
    double inkRightMm = 0;
    double inkBottomMm = 0;
};

// The pages of a PWG raster file, as a raster printer receives them; throws when it is not
// one of 8 bits a colour.
std::vector<RasterPage> readPwgRaster(const QString& path);
// The first page of a PDF file rendered as a printer prints it (turned as the file says);
// throws when it cannot be rendered.
RasterPage readPdfAsPrinted(const QString& path);

// A landscape page's ink in the page's own frame: the print system turns such a page onto
// the upright sheet with the page's left edge along the sheet's top, so what lies at the
// sheet's right lies at the page's top.
RasterPage turnedToLandscape(const RasterPage& sheet);
