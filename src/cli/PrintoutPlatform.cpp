#include "cli/PrintoutPlatform.h"

#include <QCoreApplication>
#include <QtGui/private/qgenericunixeventdispatcher_p.h>
#include <QtGui/private/qgenericunixfontdatabase_p.h>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qplatformtheme.h>

namespace {

// The fonts and events of Qt's offscreen platform, without its screen, windows and theme;
// the printouts open no window.
class PrintoutPlatform final : public QPlatformIntegration {
public:
    QPlatformWindow* createPlatformWindow(QWindow*) const override { return nullptr; }
    QPlatformBackingStore* createPlatformBackingStore(QWindow*) const override { return nullptr; }
    QAbstractEventDispatcher* createEventDispatcher() const override { return createUnixEventDispatcher(); }
    QPlatformFontDatabase* fontDatabase() const override { return &fonts_; }

private:
    mutable QGenericUnixFontDatabase fonts_;
};

}  // namespace

void installPrintoutPlatform()
{
    // Text is measured at the 96 dots an inch of the offscreen platform's screen where no
    // paint device says otherwise, so the printouts keep their sizes without a screen.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QGuiApplicationPrivate::platform_integration = new PrintoutPlatform;
    QGuiApplicationPrivate::platform_theme = new QPlatformTheme;
}
