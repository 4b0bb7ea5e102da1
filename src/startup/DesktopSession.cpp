#include "startup/DesktopSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace {

const QString kDesktopName = QStringLiteral("miltena-print");

// Messages that come before the platform is up: one start-up's worth, then printed.
QStringList& heldMessages()
{
    static QStringList held;
    return held;
}

void startUpMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        const QByteArray display = qgetenv("DISPLAY");
        const QByteArray where = display.isEmpty() ? QByteArray("DISPLAY is not set")
                                                   : "DISPLAY " + display + " cannot be opened";
        std::fprintf(stderr,
                     "miltena-print: no display to show the window on (%s); start it from a desktop "
                     "session, or under xvfb-run.\n",
                     where.constData());
        std::_Exit(1);
    }
    heldMessages().append(qFormatLogMessage(type, context, message));
}

// The installed icon: beside the program in a portable folder, else in the hicolor theme
// under the program's prefix, else wherever the icon theme has it.
QIcon installedIcon()
{
    const QDir folder(QCoreApplication::applicationDirPath());
    const QString candidates[] = {
        folder.filePath(kDesktopName + QStringLiteral(".png")),
        folder.filePath(QStringLiteral("../share/icons/hicolor/64x64/apps/") + kDesktopName + QStringLiteral(".png")),
    };
    for (const QString& path : candidates) {
        if (!QFileInfo(path).isFile())
            continue;
        // Read as the PNG it is, by Qt's own reader: an icon made from the file name, or a
        // reader left to detect the format, first loads every image-format plugin to ask
        // whether it reads the file, and that at every start.
        QImageReader reader(path, "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull())
            return QIcon(QPixmap::fromImage(image));
    }
    return QIcon::fromTheme(kDesktopName);
}

// Whether the Wayland display the session names can be reached at all. A name that leads
// nowhere is no fallback: libwayland would only add its own complaint to the program's line.
bool waylandSocketExists()
{
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (QDir::isAbsolutePath(name))
        return QFileInfo::exists(name);
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath(name));
}

}  // namespace

void preferX11OnWayland()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", waylandSocketExists() ? "xcb;wayland" : "xcb");
}

void holdMessagesUntilDisplay()
{
    qInstallMessageHandler(startUpMessage);
}

void releaseHeldMessages()
{
    qInstallMessageHandler(nullptr);
    for (const QString& message : heldMessages())
        std::fprintf(stderr, "%s\n", qPrintable(message));
    heldMessages().clear();
}

void setDesktopIdentity()
{
    QGuiApplication::setDesktopFileName(kDesktopName);
    QGuiApplication::setWindowIcon(installedIcon());
}
