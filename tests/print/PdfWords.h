#pragma once

#include <QString>
#include <vector>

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
