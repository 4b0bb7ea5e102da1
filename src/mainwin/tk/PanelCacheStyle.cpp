#include "mainwin/tk/PanelCacheStyle.h"

#include <cmath>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionFrame>

namespace tk {

namespace {

// A few cell sizes, states and colours make the looks of a window; more than this means
// something other than the cells, drawn as usual rather than kept without end.
constexpr qsizetype MostPanelsKept = 64;

bool isWhole(qreal value)
{
    return value == std::floor(value);
}

// The painter draws at the device's own whole pixel ratio (2 on a screen scaled by 2) and
// shifted by whole device pixels, so a copy made at that ratio lands pixel for pixel.
bool mapsOntoWholePixels(const QTransform& transform, qreal ratio)
{
    return isWhole(ratio) && transform.type() <= QTransform::TxScale && transform.m11() == ratio
           && transform.m22() == ratio && isWhole(transform.dx()) && isWhole(transform.dy());
}

// A copy shows the same pixels only over the box's own solid, opaque background, painted
// unscaled but for the screen's whole pixel ratio, and as it is.
bool copyMatchesDrawing(const QStyleOption& option, const QPainter& painter, const QWidget* widget)
{
    const auto* edit = qobject_cast<const QLineEdit*>(widget);
    if (!edit || !edit->autoFillBackground() || edit->backgroundRole() != QPalette::Base)
        return false;
    const QBrush& base = option.palette.base();
    if (base.style() != Qt::SolidPattern || base.color().alpha() != 255)
        return false;
    return painter.device() && painter.opacity() == 1
           && painter.compositionMode() == QPainter::CompositionMode_SourceOver
           && mapsOntoWholePixels(painter.deviceTransform(), painter.device()->devicePixelRatio())
           && option.rect.isValid();
}

PanelCacheStyle::Look lookOf(const QStyleOptionFrame& frame, qreal ratio)
{
    PanelCacheStyle::Look look{.size = frame.rect.size(),
                               .pixelRatio = int(ratio),
                               .state = uint(frame.state),
                               .lineWidth = frame.lineWidth,
                               .midLineWidth = frame.midLineWidth,
                               .features = uint(frame.features),
                               .shape = int(frame.frameShape),
                               .direction = int(frame.direction),
                               .colourGroup = int(frame.palette.currentColorGroup())};
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        look.colours[role] = frame.palette.color(QPalette::ColorRole(role)).rgba();
    return look;
}

}  // namespace

void PanelCacheStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const
{
    if (element != PE_PanelLineEdit || !option || !painter || !qstyleoption_cast<const QStyleOptionFrame*>(option)
        || !copyMatchesDrawing(*option, *painter, widget)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    painter->drawImage(option->rect.topLeft(), panelImage(*option, widget, painter->device()->devicePixelRatio()));
}

const QImage& PanelCacheStyle::panelImage(const QStyleOption& option, const QWidget* widget, qreal ratio) const
{
    QStyleOptionFrame frame = *qstyleoption_cast<const QStyleOptionFrame*>(&option);
    const Look look = lookOf(frame, ratio);
    if (const auto kept = panels_.constFind(look); kept != panels_.cend())
        return *kept;
    if (panels_.size() >= MostPanelsKept)
        panels_.clear();
    QImage image(frame.rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(frame.palette.base().color());
    frame.rect.moveTo(0, 0);
    QPainter painter(&image);
    QProxyStyle::drawPrimitive(PE_PanelLineEdit, &frame, &painter, widget);
    painter.end();
    return *panels_.insert(look, image);
}

size_t qHash(const PanelCacheStyle::Look& look, size_t seed)
{
    return qHashMulti(seed, look.size.width(), look.size.height(), look.pixelRatio, look.state, look.lineWidth,
                      look.midLineWidth, look.features, look.shape, look.direction, look.colourGroup,
                      qHashRange(look.colours.begin(), look.colours.end()));
}

}  // namespace tk
