/*
 * Speeds up the painting of line edits by copying kept images of their panels. drawPrimitive hands
 * whatever fails its checks to the base style; otherwise panelImage finds the image for the look
 * or renders it. The images are shared by the widgets drawn with this style object.
 */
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

// The comparison admits no transform or a plain move, not scaling or rotation. A move of 3 pixels
// keeps image and device pixels aligned; one of 2.5 would not.
bool isWholePixelShift(const QTransform& transform)
{
    return transform.type() <= QTransform::TxTranslate && transform.dx() == std::floor(transform.dx())
           && transform.dy() == std::floor(transform.dy());
}

// A copy shows the same pixels only over the box's own solid, opaque background, painted
// unscaled and as it is.
bool copyMatchesDrawing(const QStyleOption& option, const QPainter& painter, const QWidget* widget)
{
    const auto* edit = qobject_cast<const QLineEdit*>(widget);
    if (!edit || !edit->autoFillBackground() || edit->backgroundRole() != QPalette::Base)
        return false;
    const QBrush& base = option.palette.base();
    if (base.style() != Qt::SolidPattern || base.color().alpha() != 255)
        return false;
    // The image holds one pixel per unit, so a device with another pixel ratio needs the real
    // drawing.
    return painter.device() && painter.device()->devicePixelRatio() == 1 && painter.opacity() == 1
           && painter.compositionMode() == QPainter::CompositionMode_SourceOver
           && isWholePixelShift(painter.deviceTransform()) && option.rect.isValid();
}

PanelCacheStyle::Look lookOf(const QStyleOptionFrame& frame)
{
    // Whatever changes the panel's pixels belongs in the look; two panels that differ only in
    // something left out would share one image. The position is left out because an image serves
    // anywhere.
    PanelCacheStyle::Look look{.size = frame.rect.size(),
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
    painter->drawImage(option->rect.topLeft(), panelImage(*option, widget));
}

const QImage& PanelCacheStyle::panelImage(const QStyleOption& option, const QWidget* widget) const
{
    // drawPrimitive has checked this cast, so it is not null here. The option is copied because
    // its rectangle is moved below.
    QStyleOptionFrame frame = *qstyleoption_cast<const QStyleOptionFrame*>(&option);
    const Look look = lookOf(frame);
    if (const auto kept = panels_.constFind(look); kept != panels_.cend())
        return *kept;
    // The cache is emptied whole: a 65th look drops the 64 kept and starts again with one.
    // References returned earlier end here, so a caller must use its image at once.
    if (panels_.size() >= MostPanelsKept)
        panels_.clear();
    QImage image(frame.rect.size(), QImage::Format_ARGB32_Premultiplied);
    // The frame's smoothed edges blend with what lies under them, so the image starts with the
    // background the cell paints.
    image.fill(frame.palette.base().color());
    frame.rect.moveTo(0, 0);
    QPainter painter(&image);
    // The qualified call goes past this class's override, which would ask for the same unfinished
    // image again without end.
    QProxyStyle::drawPrimitive(PE_PanelLineEdit, &frame, &painter, widget);
    // Ending the painter first lets the hash share the image's pixels; copying an image still
    // being painted duplicates them.
    painter.end();
    return *panels_.insert(look, image);
}

size_t qHash(const PanelCacheStyle::Look& look, size_t seed)
{
    // Reads the same fields that equality compares, so equal looks hash alike.
    return qHashMulti(seed, look.size.width(), look.size.height(), look.state, look.lineWidth, look.midLineWidth,
                      look.features, look.shape, look.direction, look.colourGroup,
                      qHashRange(look.colours.begin(), look.colours.end()));
}

}  // namespace tk
