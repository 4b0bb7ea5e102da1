#include "PdfRaster.h"

#include "support/ProcessRun.h"

#include <QTemporaryDir>
#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kDotsPerMm = 10;
constexpr int kDark = 128;

}  // namespace

QImage pageImage(const QString& pdfPath)
{
    QTemporaryDir folder;
    const ProcessResult pdftoppm =
        runProcess({.program = QStringLiteral("pdftoppm"),
                    .arguments = {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-gray"),
                                  QStringLiteral("-singlefile"), pdfPath, folder.filePath("page")}});
    if (pdftoppm.exitCode != 0)
        throw std::runtime_error("pdftoppm failed on " + pdfPath.toStdString());
    return QImage(folder.filePath("page.pgm")).convertToFormat(QImage::Format_Grayscale8);
}

bool inked(const QImage& page, double left, double top, double right, double bottom)
{
    for (int y = int(top * kDotsPerMm); y < int(bottom * kDotsPerMm); ++y) {
        for (int x = int(left * kDotsPerMm); x < int(right * kDotsPerMm); ++x) {
            if (qGray(page.pixel(x, y)) < kDark)
                return true;
        }
    }
    return false;
}

InkBox inkBox(const QImage& page)
{
    InkBox box;
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        const uchar* line = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x) {
            // pdftoppm's grey pages load as 8-bit images, one byte a dot.
            if (line[x] >= kDark)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return box;
    return {double(left) / kDotsPerMm, double(top) / kDotsPerMm, double(right + 1) / kDotsPerMm,
            double(bottom + 1) / kDotsPerMm, false};
}
