/*
 * Draws the paper and position dialogs into one picture for the documentation, on request only.
 * Showing the position dialog brings up the paper dialog too; both are grabbed, framed with a
 * plain title bar and placed side by side at their relative heights on the screen.
 */
#include "print/frmLabelPos.h"
#include "sheets/frmPaper.h"

#include "support/DialogTestApp.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr int kTitleBarHeight = 22;

// A window's picture under a plain title bar with its caption, as a desktop frames it.
QImage framed(tk::Form& form)
{
    // The grab holds the window's content without the desktop's frame, which is why a title bar is
    // painted above it.
    const QPixmap content = form.window()->grab();
    QImage image(content.width(), content.height() + kTitleBarHeight, QImage::Format_RGB32);
    image.fill(QColor(0x3c, 0x5a, 0x8c));
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.drawText(QRect(6, 0, image.width() - 6, kTitleBarHeight), Qt::AlignVCenter, form.Caption());
    painter.drawPixmap(0, kTitleBarHeight, content);
    return image;
}

// Set MILTENA_DOC_IMAGES=1 to redraw docs/dialogs.png, the two dialogs as F9 opens them.
TEST(DialogImages, DrawsThePaperAndPositionDialogsSideBySide)
{
    // Whatever non-empty value is set turns the drawing on, even 0.
    if (qEnvironmentVariableIsEmpty("MILTENA_DOC_IMAGES"))
        GTEST_SKIP() << "MILTENA_DOC_IMAGES is not set";
    const QFont previousFont = QApplication::font();
    // Set before the dialogs are built. The block below ends their application before the old font
    // comes back.
    QApplication::setFont(QFont(QStringLiteral("IPAPGothic"), 9));
    {
        DialogTestApp t;
        t.app().labelPos().Show();
        DialogTestApp::settle();
        tk::Form& paper = t.app().paper();
        tk::Form& positions = t.app().labelPos();
        const QImage left = framed(paper);
        const QImage right = framed(positions);
        const double top = std::min(paper.Top(), positions.Top());
        // Positions are in twips, 15 to a pixel. The higher dialog starts at 0 and the other is
        // moved down by the difference: 300 twips make 20 pixels.
        const int leftY = int((paper.Top() - top) / 15);
        const int rightY = int((positions.Top() - top) / 15);
        QImage both(left.width() + right.width(), std::max(leftY + left.height(), rightY + right.height()),
                    QImage::Format_RGB32);
        both.fill(Qt::white);
        QPainter painter(&both);
        painter.drawImage(0, leftY, left);
        painter.drawImage(left.width(), rightY, right);
        // The painter has to let go of the picture before it is saved.
        painter.end();
        const QString target = QStringLiteral(MILTENA_SOURCE_DIR "/docs/dialogs.png");
        QDir().mkpath(QFileInfo(target).absolutePath());
        EXPECT_TRUE(both.save(target));
    }
    QApplication::setFont(previousFont);
}

}  // namespace
