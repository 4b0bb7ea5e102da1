#include "support/PrintedInk.h"
#include "support/ProcessRun.h"

#include <QFile>
#include <algorithm>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cups/raster.h>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace {

constexpr double MmPerInch = 25.4;

// Grey and RGB pages light up with their values, the others lay ink with them.
bool additive(cups_cspace_t space)
{
    switch (space) {
    case CUPS_CSPACE_W:
    case CUPS_CSPACE_RGB:
    case CUPS_CSPACE_SW:
    case CUPS_CSPACE_SRGB:
    case CUPS_CSPACE_ADOBERGB:
        return true;
    default:
        return false;
    }
}

bool inkedAt(const std::vector<unsigned char>& line, unsigned pixel, unsigned colours, bool lightUp)
{
    for (unsigned c = 0; c < colours; ++c) {
        const unsigned char value = line[pixel * colours + c];
        if (lightUp ? value < 128 : value >= 128)
            return true;
    }
    return false;
}

// The box around the inked pixels of rows read one after the other.
class InkBox {
public:
    void add(unsigned x, unsigned y)
    {
        left_ = std::min(left_, x);
        right_ = std::max(right_, x + 1);
        top_ = std::min(top_, y);
        bottom_ = std::max(bottom_, y + 1);
    }
    void into(RasterPage& page, double mmAcross, double mmDown) const
    {
        page.inked = right_ > 0;
        page.inkLeftMm = left_ * mmAcross;
        page.inkRightMm = right_ * mmAcross;
        page.inkTopMm = top_ * mmDown;
        page.inkBottomMm = bottom_ * mmDown;
    }

private:
    unsigned left_ = ~0u, right_ = 0, top_ = ~0u, bottom_ = 0;
};

RasterPage readPage(cups_raster_t* raster, const cups_page_header2_t& header)
{
    if (header.cupsBitsPerColor != 8)
        throw std::runtime_error("the raster is not of 8 bits a colour");
    const unsigned colours = header.cupsBitsPerPixel / 8;
    const bool lightUp = additive(header.cupsColorSpace);
    const double mmAcross = MmPerInch / header.HWResolution[0];
    const double mmDown = MmPerInch / header.HWResolution[1];
    RasterPage page;
    page.widthMm = header.cupsWidth * mmAcross;
    page.heightMm = header.cupsHeight * mmDown;
    InkBox ink;
    std::vector<unsigned char> line(header.cupsBytesPerLine);
    for (unsigned y = 0; y < header.cupsHeight; ++y) {
        if (cupsRasterReadPixels(raster, line.data(), header.cupsBytesPerLine) != header.cupsBytesPerLine)
            throw std::runtime_error("the raster ends inside a page");
        for (unsigned x = 0; x < header.cupsWidth; ++x) {
            if (inkedAt(line, x, colours, lightUp))
                ink.add(x, y);
        }
    }
    ink.into(page, mmAcross, mmDown);
    return page;
}

}  // namespace

std::vector<RasterPage> readPwgRaster(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        throw std::runtime_error("the raster cannot be opened");
    cups_raster_t* raster = cupsRasterOpen(fd, CUPS_RASTER_READ);
    std::vector<RasterPage> pages;
    cups_page_header2_t header;
    try {
        while (raster && cupsRasterReadHeader2(raster, &header))
            pages.push_back(readPage(raster, header));
    } catch (...) {
        cupsRasterClose(raster);
        ::close(fd);
        throw;
    }
    cupsRasterClose(raster);
    ::close(fd);
    return pages;
}

RasterPage readPdfAsPrinted(const QString& path)
{
    constexpr int Dpi = 300;
    QTemporaryDir folder;
    const QString stem = folder.filePath(QStringLiteral("page"));
    const ProcessResult render = runProcess(
        {.program = QStringLiteral("pdftoppm"),
         .arguments = {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-gray"),
                       QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                       QStringLiteral("1"), path, stem},
         .timeLimitMs = 60'000});
    if (render.exitCode != 0)
        throw std::runtime_error("pdftoppm cannot render the document");
    QFile image(stem + QStringLiteral(".pgm"));
    if (!image.open(QIODevice::ReadOnly))
        throw std::runtime_error("pdftoppm wrote no page");
    const QByteArray bytes = image.readAll();
    static const QRegularExpression header(QStringLiteral("^P5\\s+(\\d+)\\s+(\\d+)\\s+255\\s"));
    const QRegularExpressionMatch found = header.match(QString::fromLatin1(bytes.left(64)));
    if (!found.hasMatch())
        throw std::runtime_error("the rendered page is not a grey map");
    const unsigned width = found.captured(1).toUInt();
    const unsigned height = found.captured(2).toUInt();
    const qsizetype start = found.capturedLength(0);
    if (bytes.size() < start + qsizetype(width) * height)
        throw std::runtime_error("the rendered page is cut short");
    InkBox ink;
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            if (static_cast<unsigned char>(bytes[start + qsizetype(y) * width + x]) < 128)
                ink.add(x, y);
        }
    }
    const double mm = MmPerInch / Dpi;
    RasterPage page;
    page.widthMm = width * mm;
    page.heightMm = height * mm;
    ink.into(page, mm, mm);
    return page;
}

RasterPage turnedToLandscape(const RasterPage& sheet)
{
    RasterPage page;
    page.widthMm = sheet.heightMm;
    page.heightMm = sheet.widthMm;
    page.inked = sheet.inked;
    page.inkLeftMm = sheet.inkTopMm;
    page.inkRightMm = sheet.inkBottomMm;
    page.inkTopMm = sheet.widthMm - sheet.inkRightMm;
    page.inkBottomMm = sheet.widthMm - sheet.inkLeftMm;
    return page;
}
