#pragma once

#include <QHash>
#include <QImage>
#include <QPalette>
#include <QProxyStyle>
#include <array>

namespace tk {

// The application's style with the panel of a line edit drawn once per look and copied
// after that. Its rounded, smoothed frame is most of what repainting a list cell costs,
// and a scan repaints every cell; a cell paints its own opaque background first, so the
// copy holds the very pixels the style would draw there, on a screen scaled by a whole
// factor too. Any other panel is drawn as the style draws it.
class PanelCacheStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

    // Everything the style reads to draw a panel: its size and the screen's pixels to one of
    // it, state, frame and colours.
    struct Look {
        QSize size;
        int pixelRatio = 1;
        uint state = 0;
        int lineWidth = 0;
        int midLineWidth = 0;
        uint features = 0;
        int shape = 0;
        int direction = 0;
        int colourGroup = 0;
        std::array<QRgb, QPalette::NColorRoles> colours{};
        friend bool operator==(const Look&, const Look&) = default;
    };

private:
    const QImage& panelImage(const QStyleOption& option, const QWidget* widget, qreal ratio) const;

    mutable QHash<Look, QImage> panels_;
};

size_t qHash(const PanelCacheStyle::Look& look, size_t seed = 0);

}  // namespace tk
