#pragma once

#include <QString>
#include <vector>

class PrintSurface;

// pdftotext puts a word's yMin at its baseline less the ascent the PDF's font descriptor
// gives; the surface puts the baseline one Qt ascent below CurrentY. For IPAPGothic, the
// stand-in the layouts print in, the two ascents agree, so yMin is the text's top as placed
// (other fonts can differ by a few tenths of the size: measure in IPAPGothic). xMin is the
// first glyph's origin. Half a millimetre covers the rounding of PDF coordinates and metrics.
inline constexpr double PdfToleranceMm = 0.5;

// A word pdftotext found on a page, its box in millimetres from the page's top-left corner.
struct PdfWord {
    QString text;
    double xMin, yMin, xMax, yMax;
};

struct PdfPage {
    double widthMm, heightMm;
    std::vector<PdfWord> words;
};

// Reads the pages and word boxes of a PDF back with `pdftotext -bbox`.
std::vector<PdfPage> readPdfWords(const QString& pdfPath);

// The first word on the page with that text, or nullptr.
const PdfWord* findWord(const PdfPage& page, const QString& text);
// Every word on the page with that text, in reading order.
std::vector<PdfWord> findWords(const PdfPage& page, const QString& text);

// Prints one word in the layouts' font with its top-left at (x, y) millimetres, for a test
// that reads it back.
void printWordAt(PrintSurface& surface, const QString& word, double x, double y);
