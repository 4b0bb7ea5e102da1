#include "mainwin/tk/ReadyAhead.h"

#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatforminputcontext.h>
#include <qpa/qplatformintegration.h>

namespace tk {

namespace {

// Watches the window for its first paint, then hands the preparation to the event loop,
// which runs it once that paint has gone to the screen.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget& window, std::function<void()> preparation)
        : QObject(&window), preparation_(std::move(preparation))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                preparation_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> preparation_;
};

}  // namespace

void prepareAfterFirstPaint(QWidget& window, std::function<void()> preparation)
{
    new FirstPaintWatch(window, std::move(preparation));
}

void prepareBusyPointer()
{
    QWindow hidden;
    hidden.create();
    hidden.setCursor(Qt::WaitCursor);
}

void prepareKeyInput()
{
    const QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration();
    QPlatformInputContext* context = platform ? platform->inputContext() : nullptr;
    if (!context || qstrcmp(context->metaObject()->className(), "QComposeInputContext") != 0)
        return;
    // Key 0 with the native symbol 0, XKB's NoSymbol: no sequence starts with it.
    const QKeyEvent noKey(QEvent::KeyPress, 0, Qt::NoModifier, 0, 0, 0);
    context->filterEvent(&noKey);
}

void prepareFirstActions()
{
    prepareBusyPointer();
    prepareKeyInput();
}

}  // namespace tk
