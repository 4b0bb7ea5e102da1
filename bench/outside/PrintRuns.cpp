// Runs the program offscreen over a disk as a user would, up to the three printouts, on the
// recording surface, and writes what the benchmark needs to compare them from outside:
// the text runs and lines of each printout (for the bare page) and where on its window a
// user clicks (the first square and the two case buttons of the position dialog, and the
// files check box of the main window).
//
//   miltena-print-runs DISK OUTPUT-FOLDER

#include "mainwin/Form1.h"
#include "mainwin/tk/CheckBox.h"
#include "mainwin/tk/CommandButton.h"
#include "mainwin/tk/Shape.h"
#include "mainwin/tk/TextBox.h"
#include "print/frmLabelPos.h"
#include "support/ProgramRun.h"

#include "base/Screen.h"
#include "windows/AppWindows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <cmath>
#include <cstdio>

namespace {

QString printedFamily(const QString& name)
{
    if (name == QStringLiteral("ＭＳ Ｐゴシック"))
        return QStringLiteral("IPAPGothic");
    if (name.compare(QStringLiteral("TIMES NEW ROMAN"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    return name;
}

// The calls of the last document, in the bare page's run format.
QByteArray runsOfLastDocument(const RecordingSurface& recording)
{
    int last = -1;
    for (const SurfaceCall& call : recording.calls)
        last = std::max(last, call.document);
    QString text;
    for (const SurfaceCall& call : recording.calls) {
        if (call.document != last)
            continue;
        if (call.kind == SurfaceCall::Kind::OpenDoc)
            text += QStringLiteral("O\t%1\n").arg(call.orientation);
        else if (call.kind == SurfaceCall::Kind::Text && !call.text.isEmpty())
            text += QStringLiteral("T\t%1\t%2\t%3\t%4\t%5\t%6\n")
                        .arg(printedFamily(call.fontName))
                        .arg(call.fontSize)
                        .arg(call.bold ? 1 : 0)
                        .arg(call.x)
                        .arg(call.y)
                        .arg(QString(call.text).replace(QLatin1Char('\t'), QLatin1Char(' ')));
        else if (call.kind == SurfaceCall::Kind::Line)
            text += QStringLiteral("L\t%1\t%2\t%3\t%4\n").arg(call.x).arg(call.y).arg(call.x2).arg(call.y2);
    }
    return text.toUtf8();
}

QString placeLine(const QString& name, QPoint point)
{
    return QStringLiteral("%1 %2 %3\n").arg(name).arg(point.x()).arg(point.y());
}

QString centreOf(const QString& name, const QWidget* widget)
{
    const QRect box(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    return placeLine(name, box.center());
}

// A square is drawn on its dialog, not a widget: its middle from its own geometry.
QString centreOf(const QString& name, const tk::Shape& square)
{
    return placeLine(name, QPoint(int(std::lround((square.Left() + square.Width() / 2) / TwipsPerPixel)),
                                  int(std::lround((square.Top() + square.Height() / 2) / TwipsPerPixel))));
}

bool write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("IPAPGothic"), 9));
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DISK OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[2]));
    ProgramRun run;
    run.pinRemovableDisk(QString::fromLocal8Bit(argv[1]));
    if (!run.start())
        return 1;
    run.pickDrive(QStringLiteral("f:"));
    QString places = centreOf(QStringLiteral("files"), run.form().Check2().widget());

    const struct {
        const char* name;
        std::function<void(frmLabelPos&)> click;
    } printouts[] = {
        {"label", [&run](frmLabelPos&) { run.clickSquare(0); }},
        {"mo", [](frmLabelPos& dialog) { ProgramRun::click(dialog.cmdCase().widget()); }},
        {"cd", [](frmLabelPos& dialog) { ProgramRun::click(dialog.cmdCD().widget()); }},
    };
    for (const auto& printout : printouts) {
        ProgramRun::focus(run.form().Text2().widget());
        run.press(Qt::Key_F9);
        frmLabelPos& dialog = windowsOf(run.app()).labelPos();
        if (!dialog.isLoaded())
            return 1;
        const QString name = QString::fromLatin1(printout.name);
        if (name == QLatin1String("label"))
            places += centreOf(name, dialog.Shp1()[0]);
        else
            places += centreOf(name, name == QLatin1String("mo") ? dialog.cmdCase().widget()
                                                                 : dialog.cmdCD().widget());
        const size_t before = run.recording.calls.size();
        printout.click(dialog);
        if (run.recording.calls.size() == before
            || !write(output.filePath(QString::fromLatin1(printout.name) + ".runs"),
                      runsOfLastDocument(run.recording)))
            return 1;
    }
    return write(output.filePath(QStringLiteral("places")), places.toUtf8()) ? 0 : 1;
}
