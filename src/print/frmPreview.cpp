#include "print/frmPreview.h"

#include "print/PreviewSurface.h"
#include "print/SheetOutlines.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr double kMmPerInch = 25.4;
// Room each page keeps around it inside the view; two pages stand twice this apart.
constexpr int kPageMargin = 12;

// The pages as the preview shows them, one below the other, at the dialog's zoom.
class PageView : public QWidget {
public:
    PageView(const PreviewSurface& drawing, std::vector<QRectF> labels, std::vector<PageMark> picked,
             QWidget* parent)
        : QWidget(parent), drawing_(drawing), labels_(std::move(labels)), picked_(std::move(picked))
    {
    }

    void setUsed(std::vector<QRectF> used)
    {
        used_ = std::move(used);
        update();
    }

    void setZoom(double pixelsPerMm)
    {
        pixelsPerMm_ = pixelsPerMm;
        const PrintPage& page = drawing_.shownPage();
        const int pages = std::max(1, drawing_.pageCount());
        setFixedSize(int(page.width * pixelsPerMm) + 2 * kPageMargin, pages * pageStep());
        update();
    }

    // Where a page's top stands in the view, in pixels.
    int pageTop(int page) const { return kPageMargin + page * pageStep(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 128, 128));
        for (int page = 0; page < std::max(1, drawing_.pageCount()); ++page) {
            painter.save();
            painter.translate(kPageMargin, pageTop(page));
            paintPage(painter, page);
            painter.restore();
        }
    }

private:
    int pageStep() const { return int(drawing_.shownPage().height * pixelsPerMm_) + 2 * kPageMargin; }

    void paintPage(QPainter& painter, int page) const
    {
        drawing_.paint(painter, pixelsPerMm_, page);
        painter.scale(pixelsPerMm_, pixelsPerMm_);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen usedOutline(QColor(110, 110, 110));
        usedOutline.setWidthF(0.5);
        painter.setPen(usedOutline);
        painter.setBrush(QColor(160, 160, 160, 70));
        // Used before the printout: the sheet of the first page alone.
        if (page == 0) {
            for (const QRectF& label : used_)
                painter.drawRect(label);
        }
        painter.setBrush(Qt::NoBrush);
        for (const PageMark& mark : picked_) {
            if (mark.page == page)
                painter.fillRect(mark.rect, QColor(255, 220, 0, 90));
        }
        QPen guide(QColor(0, 150, 0));
        guide.setWidthF(0);
        guide.setStyle(Qt::DashLine);
        painter.setPen(guide);
        for (const QRectF& label : labels_)
            painter.drawRect(label);
        QPen outline(QColor(230, 120, 0));
        outline.setWidthF(0.6);
        painter.setPen(outline);
        for (const PageMark& mark : picked_) {
            if (mark.page == page)
                painter.drawRect(mark.rect);
        }
    }

    const PreviewSurface& drawing_;
    std::vector<QRectF> labels_;
    std::vector<QRectF> used_;
    std::vector<PageMark> picked_;
    double pixelsPerMm_ = 1;
};

}  // namespace

frmPreview::frmPreview(const PreviewSurface& drawing, std::vector<QRectF> labels, std::vector<PageMark> picked,
                       QWidget* parent)
    : QDialog(parent), drawing_(drawing)
{
    setWindowTitle(QStringLiteral("印刷プレビュー"));
    area_ = new QScrollArea(this);
    area_->setAlignment(Qt::AlignCenter);
    page_ = new PageView(drawing, std::move(labels), std::move(picked), area_);
    area_->setWidget(page_);

    auto* fit = new QPushButton(QStringLiteral("全体"), this);
    auto* actual = new QPushButton(QStringLiteral("1:1"), this);
    auto* print = new QPushButton(QStringLiteral("印 刷"), this);
    auto* quit = new QPushButton(QStringLiteral("中 止"), this);
    for (QPushButton* button : {fit, actual, quit})
        button->setAutoDefault(false);
    print->setDefault(true);
    connect(fit, &QPushButton::clicked, this, &frmPreview::zoomToFit);
    connect(actual, &QPushButton::clicked, this, &frmPreview::zoomOneToOne);
    connect(print, &QPushButton::clicked, this, &QDialog::accept);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(fit);
    buttons->addWidget(actual);
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(quit);
    auto* column = new QVBoxLayout(this);
    column->addWidget(area_, 1);
    column->addLayout(buttons);

    const QRect screen = (parent ? parent->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    resize(std::min(screen.width() * 9 / 10, 760), screen.height() * 9 / 10);
    print->setFocus();
}

void frmPreview::setUsedLabels(std::vector<QRectF> used)
{
    static_cast<PageView*>(page_)->setUsed(std::move(used));
}

void frmPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The page first fits the window, which has its size only once it is laid out.
    layout()->activate();
    zoomToFit();
}

void frmPreview::setZoom(double pixelsPerMm)
{
    pixelsPerMm_ = pixelsPerMm;
    static_cast<PageView*>(page_)->setZoom(pixelsPerMm);
}

void frmPreview::zoomToFit()
{
    const PrintPage& page = drawing_.shownPage();
    // The maximum viewport size leaves scroll bars out of account, so the fit does not depend on
    // whether the previous zoom needed them. The 4 extra pixels are slack against bars appearing.
    const QSize room = area_->maximumViewportSize() - QSize(2 * kPageMargin + 4, 2 * kPageMargin + 4);
    // The tighter direction decides: 728 by 900 pixels for a 210 by 297 mm page allow 3.47 and
    // 3.03 pixels per mm, so 3.03 is taken. The floor of 0.1 keeps the zoom positive in a tiny
    // window.
    setZoom(std::max(0.1, std::min(room.width() / page.width, room.height() / page.height)));
}

void frmPreview::zoomOneToOne()
{
    // At 96 dots per inch this gives about 3.78 pixels per mm.
    setZoom(logicalDpiX() / kMmPerInch);
}

bool previewApproves(QWidget* over, const PreviewRequest& request)
{
    PreviewSurface preview(request.printer);
    preview.setOrientation(request.printer.orientation());
    CorrectedSurface corrected(preview, request.corrections);
    bool refused = false;
    request.draw(corrected, [&refused](const QString&) { refused = true; });
    if (refused || !preview.drawn())
        return true;
    std::vector<QRectF> labels;
    std::vector<QRectF> used;
    std::vector<PageMark> picked;
    if (request.sheet) {
        // The labels lie where the corrected layout expects them: moved as its positions are.
        const PrintPage& page = preview.shownPage();
        const Shift shift = corrected.shift();
        const QPointF offset(page.printableLeft + shift.x, page.printableTop + shift.y);
        for (const QRectF& label : sheetLabels(*request.sheet, page.width, page.height))
            labels.push_back(label.translated(offset));
        for (const PreviewRequest::Picked& label : request.picked)
            picked.push_back({label.page, sheetLabel(*request.sheet, label.column, label.row).translated(offset)});
        const int across = std::max(1, int(request.sheet->NumCol));
        for (const int position : request.usedPositions)
            used.push_back(sheetLabel(*request.sheet, position % across, position / across).translated(offset));
    }
    frmPreview dialog(preview, std::move(labels), picked, over);
    dialog.setUsedLabels(std::move(used));
    return dialog.exec() == QDialog::Accepted;
}
