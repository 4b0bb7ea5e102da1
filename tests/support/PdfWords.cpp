#include "support/PdfWords.h"

#include "base/PrintSurface.h"
#include "support/ProcessRun.h"

#include <QXmlStreamReader>
#include <stdexcept>

namespace {

// An inch is 72 points or 25.4 mm, so a page 595.276 points wide measures 210 mm.
constexpr double MmPerPoint = 25.4 / 72;

double mmAttribute(const QXmlStreamReader& xml, const char* name)
{
    return xml.attributes().value(QLatin1String(name)).toDouble() * MmPerPoint;
}

}  // namespace

std::vector<PdfPage> readPdfWords(const QString& pdfPath)
{
    const ProcessResult pdftotext = runProcess(
        {.program = QStringLiteral("pdftotext"), .arguments = {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")}});
    if (pdftotext.exitCode != 0)
        throw std::runtime_error("pdftotext failed on " + pdfPath.toStdString());

    std::vector<PdfPage> pages;
    QXmlStreamReader xml(pdftotext.out);
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("page")) {
            pages.push_back({mmAttribute(xml, "width"), mmAttribute(xml, "height"), {}});
        } else if (xml.name() == QLatin1String("word") && !pages.empty()) {
            PdfWord word{QString(), mmAttribute(xml, "xMin"), mmAttribute(xml, "yMin"),
                         mmAttribute(xml, "xMax"), mmAttribute(xml, "yMax")};
            word.text = xml.readElementText();
            pages.back().words.push_back(word);
        }
    }
    return pages;
}

const PdfWord* findWord(const PdfPage& page, const QString& text)
{
    for (const PdfWord& word : page.words) {
        // The pointer leads into page.words and holds only as long as that page exists and its
        // words are not changed.
        if (word.text == text)
            return &word;
    }
    return nullptr;
}

std::vector<PdfWord> findWords(const PdfPage& page, const QString& text)
{
    std::vector<PdfWord> found;
    for (const PdfWord& word : page.words) {
        if (word.text == text)
            found.push_back(word);
    }
    return found;
}

void printWordAt(PrintSurface& surface, const QString& word, double x, double y)
{
    surface.setFontName(QStringLiteral("ＭＳ Ｐゴシック"));
    surface.setCurrentX(x);
    surface.setCurrentY(y);
    surface.PrintText(word, true);
}
