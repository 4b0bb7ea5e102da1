// The floor of a printout: the same text runs and lines at the same places and sizes,
// drawn straight with QPainter on a QPdfWriter page, by a GUI process whose fonts are
// already loaded as a running window's are, and put in place as a file of the user's must
// be: written to a temporary file beside it, synced to the disk and renamed, so the name
// never holds half a page, not even after a power cut. It shows a bare window and writes
// the page at each press on it, so the benchmark times it from outside as it times ours.
//
// Runs file, one call a line, tab-separated:
//   O orientation (1 portrait, 2 landscape)
//   T family points bold x-mm y-mm text      (x, y: the text's top-left corner)
//   L x1-mm y1-mm x2-mm y2-mm

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRasterWindow>
#include <QStringList>
#include <QTemporaryFile>
#include <cstdio>
#include <unistd.h>

namespace {

QList<QStringList> readRuns(const QString& path)
{
    QFile file(path);
    QList<QStringList> runs;
    if (!file.open(QIODevice::ReadOnly))
        return runs;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            runs.append(QString::fromUtf8(line).split(QLatin1Char('\t')));
    }
    return runs;
}

QPageLayout::Orientation orientationOf(const QList<QStringList>& runs)
{
    for (const QStringList& run : runs) {
        if (run.value(0) == QLatin1String("O"))
            return run.value(1) == QLatin1String("2") ? QPageLayout::Landscape : QPageLayout::Portrait;
    }
    return QPageLayout::Portrait;
}

void drawPage(const QList<QStringList>& runs, QIODevice& device)
{
    QPdfWriter writer(&device);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(orientationOf(runs));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    const double dots = writer.resolution() / 25.4;
    for (const QStringList& run : runs) {
        if (run.value(0) == QLatin1String("T") && run.size() >= 7) {
            QFont font(run[1]);
            font.setPointSizeF(run[2].toDouble());
            font.setBold(run[3] == QLatin1String("1"));
            painter.setFont(font);
            const double ascent = QFontMetricsF(font, &writer).ascent();
            painter.drawText(QPointF(run[4].toDouble() * dots, run[5].toDouble() * dots + ascent),
                             run[6]);
        } else if (run.value(0) == QLatin1String("L") && run.size() >= 5) {
            painter.drawLine(QPointF(run[1].toDouble() * dots, run[2].toDouble() * dots),
                             QPointF(run[3].toDouble() * dots, run[4].toDouble() * dots));
        }
    }
    painter.end();
}

bool writePage(const QList<QStringList>& runs, const QString& path)
{
    QTemporaryFile file(path + QStringLiteral("-XXXXXX"));
    if (!file.open())
        return false;
    drawPage(runs, file);
    return file.flush() && ::fsync(file.handle()) == 0
           && ::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) == 0;
}

// A plain window; a press on it writes the page.
class PageWindow : public QRasterWindow {
public:
    PageWindow(QList<QStringList> runs, QString path) : runs_(std::move(runs)), path_(std::move(path))
    {
        setTitle(QStringLiteral("bare page"));
        resize(320, 240);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(QPoint(), size()), Qt::white); }
    void mousePressEvent(QMouseEvent*) override
    {
        if (!writePage(runs_, path_))
            QGuiApplication::exit(1);
    }

private:
    QList<QStringList> runs_;
    QString path_;
};

}  // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s RUNS OUTPUT.pdf\n", argv[0]);
        return 2;
    }
    const QList<QStringList> runs = readRuns(QString::fromLocal8Bit(argv[1]));
    if (runs.isEmpty())
        return 1;
    // What a running window has already done: the font database read, the UI face loaded.
    QFontMetricsF(QFont(QStringLiteral("IPAPGothic"), 9)).horizontalAdvance(QStringLiteral("あ"));
    PageWindow window(runs, QString::fromLocal8Bit(argv[2]));
    window.show();
    return application.exec();
}
