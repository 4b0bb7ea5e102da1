#include "mainwin/tk/PanelCacheStyle.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One look of a panel: its position also sets the margin around it in the test image.
struct PanelCase {
    const char* name;
    QStyle::State state;
    QColor base;
    QSize size;
    QPoint at;
};

// The panel as a cell paints it: its opaque background first, then the style's panel; on a
// screen of that many pixels to one.
QImage paintedPanel(const QStyle& style, const QLineEdit& edit, const PanelCase& panel,
                    const QTransform& transform = {}, qreal ratio = 1)
{
    QImage image((panel.size + QSize(2 * panel.at.x(), 2 * panel.at.y())) * ratio,
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::darkGreen);
    QPainter painter(&image);
    painter.setTransform(transform);
    const QRect box(panel.at, panel.size);
    painter.fillRect(box, panel.base);
    QStyleOptionFrame frame;
    frame.initFrom(&edit);
    frame.rect = box;
    frame.state = panel.state;
    frame.lineWidth = style.pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &edit);
    frame.palette.setColor(QPalette::Base, panel.base);
    style.drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, &edit);
    return image;
}

class PanelCacheStyleTest : public ::testing::Test {
protected:
    PanelCacheStyleTest() : plain(QStyleFactory::create(QStringLiteral("Fusion")))
    {
        edit.setAutoFillBackground(true);
    }

    std::unique_ptr<QStyle> plain;
    tk::PanelCacheStyle cached{QStyleFactory::create(QStringLiteral("Fusion"))};
    QLineEdit edit;
};

TEST_F(PanelCacheStyleTest, KeptPanelsShowThePixelsTheStyleDraws)
{
    const QStyle::State on = QStyle::State_Enabled;
    const PanelCase cases[] = {
        {"plain cell", on, QColor(0xff, 0xff, 0xc0), {80, 17}, {0, 0}},
        {"focused cell", on | QStyle::State_HasFocus, QColor(0xff, 0xff, 0xc0), {80, 17}, {0, 0}},
        {"same look elsewhere", on, QColor(0xff, 0xff, 0xc0), {80, 17}, {7, 3}},
        {"another colour", on, QColor(0xc0, 0xff, 0xff), {80, 17}, {0, 0}},
        {"focused, other colour", on | QStyle::State_HasFocus, QColor(0xc0, 0xff, 0xff), {80, 17}, {2, 1}},
        {"another size", on, QColor(0xc0, 0xff, 0xff), {183, 21}, {0, 0}},
        {"disabled", QStyle::State_None, Qt::white, {80, 17}, {0, 0}},
        {"read only", on | QStyle::State_ReadOnly, Qt::white, {80, 17}, {0, 0}},
    };
    // Twice: once drawn and kept, once copied from what was kept; on a plain screen and on
    // one scaled by 2.
    for (const qreal ratio : {1.0, 2.0}) {
        for (int round = 0; round < 2; ++round) {
            for (const PanelCase& panel : cases)
                EXPECT_EQ(paintedPanel(*plain, edit, panel, {}, ratio), paintedPanel(cached, edit, panel, {}, ratio))
                    << panel.name << ", round " << round << ", scale " << ratio;
        }
    }
}

TEST_F(PanelCacheStyleTest, PanelsThatACopyCannotShowAreDrawnAsTheStyleDraws)
{
    const PanelCase panel{"cell", QStyle::State_Enabled, QColor(0xff, 0xff, 0xc0), {80, 17}, {4, 4}};
    // Scaled, and shifted by part of a pixel: the smoothed edges fall elsewhere.
    for (const QTransform& transform : {QTransform::fromScale(1.5, 1.5), QTransform::fromTranslate(0.5, 0.25)})
        EXPECT_EQ(paintedPanel(*plain, edit, panel, transform), paintedPanel(cached, edit, panel, transform));
    // On a screen scaled by a part of a whole, a box's edges need not fall on whole pixels.
    EXPECT_EQ(paintedPanel(*plain, edit, panel, {}, 1.5), paintedPanel(cached, edit, panel, {}, 1.5));
    // A box without its own background shows what lies beneath its rounded corners.
    edit.setAutoFillBackground(false);
    EXPECT_EQ(paintedPanel(*plain, edit, panel), paintedPanel(cached, edit, panel));
}

TEST_F(PanelCacheStyleTest, ACellDrawnThroughTheStyleLooksAsWithoutIt)
{
    QWidget window;
    window.resize(200, 60);
    auto* cell = new QLineEdit(QStringLiteral("写真0001 item0002"), &window);
    cell->setGeometry(10, 10, 120, 18);
    cell->setAutoFillBackground(true);
    QPalette palette = cell->palette();
    palette.setColor(QPalette::Base, QColor(0xc0, 0xff, 0xff));
    cell->setPalette(palette);
    // A widget doesn't take ownership of its style. Both styles belong to the fixture and outlive
    // the window.
    cell->setStyle(plain.get());
    const QImage drawn = cell->grab().toImage();
    cell->setStyle(&cached);
    // Grabbed twice, so that a panel kept from the first drawing is checked as well.
    EXPECT_EQ(drawn, cell->grab().toImage());
    EXPECT_EQ(drawn, cell->grab().toImage());
}

}  // namespace
