#pragma once

#include <QHash>
#include <QImage>
#include <QProxyStyle>

namespace tk {

// The application's style with the panel of a line edit drawn once per look and copied
// after that. Its rounded, smoothed frame is most of what repainting a list cell costs,
// and a scan repaints every cell; a cell paints its own opaque background first, so the
// copy holds the very pixels the style would draw there. Any other panel is drawn as the
// style draws it.
class PanelCacheStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    const QImage& panelImage(const QStyleOption& option, const QWidget* widget) const;

    mutable QHash<QByteArray, QImage> panels_;
};

}  // namespace tk
