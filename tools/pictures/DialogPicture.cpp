#include "Pictures.h"

#include "print/frmLabelPos.h"
#include "mainwin/tk/TextBox.h"
#include "sheets/frmPaper.h"
#include "sheets/frmTemplate.h"
#include "support/DialogTestApp.h"
#include "windows/AppWindows.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <cstdio>

namespace {

// In pixels; it is both the extra height of the picture and the offset at which the content
// starts.
constexpr int kTitleBarHeight = 22;

// A window's picture under a plain title bar with its caption, as a desktop frames it.
QImage framed(tk::Form& form)
{
    // grab() renders the widget without the desktop's frame, which is why a title bar is painted
    // here.
    const QPixmap content = form.window()->grab();
    QImage image(content.width(), content.height() + kTitleBarHeight, QImage::Format_RGB32);
    image.fill(QColor(0x3c, 0x5a, 0x8c));
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.drawText(QRect(6, 0, image.width() - 6, kTitleBarHeight), Qt::AlignVCenter, form.Caption());
    painter.drawPixmap(0, kTitleBarHeight, content);
    return image;
}

}  // namespace

bool drawDialogs(const QString& folder)
{
    DialogTestApp t;
    windowsOf(t.app()).labelPos().Show();
    deliverQueuedEventsAndDeleteClosedWindows();
    tk::Form& paper = windowsOf(t.app()).paper();
    tk::Form& positions = windowsOf(t.app()).labelPos();
    const QImage left = framed(paper);
    const QImage right = framed(positions);
    const double top = std::min(paper.Top(), positions.Top());
    const int leftY = int((paper.Top() - top) / 15);
    const int rightY = int((positions.Top() - top) / 15);
    QImage both(left.width() + right.width(), std::max(leftY + left.height(), rightY + right.height()),
                QImage::Format_RGB32);
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawImage(0, leftY, left);
    painter.drawImage(left.width(), rightY, right);
    painter.end();
    const QString target = QDir(folder).filePath(QStringLiteral("dialogs.png"));
    if (both.save(target))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(target));
    return false;
}

bool drawTemplateChooser(const QString& folder)
{
    DialogTestApp t;
    windowsOf(t.app()).paper().Show();
    frmTemplate& chooser = windowsOf(t.app()).paper().templates();
    chooser.Show();
    deliverQueuedEventsAndDeleteClosedWindows();
    QTest::keyClicks(chooser.txtSearch().widget(), QStringLiteral("hisago elm0"));
    QTest::keyClick(chooser.txtSearch().widget(), Qt::Key_Down);
    QTest::keyClick(chooser.txtSearch().widget(), Qt::Key_Down);
    deliverQueuedEventsAndDeleteClosedWindows();
    const QString target = QDir(folder).filePath(QStringLiteral("template-chooser.png"));
    if (framed(chooser).save(target))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(target));
    return false;
}
