// The position dialog's squares beyond the click: the labels already printed on, the button
// that forgets them, and the keys that move a frame over the squares and print there.
#include "print/frmLabelPos.h"

#include "base/Platform.h"
#include "mainwin/tk/CommandButton.h"
#include "mainwin/tk/KeyCodes.h"
#include "mainwin/tk/PictureBox.h"
#include "mainwin/tk/Shape.h"
#include "sheets/UsedLabels.h"
#include "startup/App.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>

namespace {

constexpr double kRowGap = 100;
const QColor kUsedFill(0xc0, 0xc0, 0xc0);

}  // namespace

void frmLabelPos::createSquaresFocus(QWidget* window)
{
    picSquares_ = new tk::PictureBox(*this, window);
    QWidget* area = picSquares_->widget();
    area->setFocusPolicy(Qt::TabFocus);
    // Presses go through to the window, whose hit test picks the square as before.
    area->setAttribute(Qt::WA_TransparentForMouseEvents);
    picSquares_->setVisible(false);
    picSquares_->Paint = [this](QPainter& painter, const QRectF&) { drawFrame(painter); };
    picSquares_->KeyDown = [this](int& keyCode, int shift) { picSquares_KeyDown(keyCode, shift); };
    // The frame shows only while the squares have the focus.
    QObject::connect(qApp, &QApplication::focusChanged, picSquares_, [this] { picSquares_->Refresh(); });
    // Esc acts as 中   止 wherever the focus is in the dialog.
    KeyPreview = true;
}

void frmLabelPos::placeSquaresFocus()
{
    if (grid_.squares.empty()) {
        picSquares_->setVisible(false);
        return;
    }
    const GridSquare& first = grid_.squares.front();
    const GridExtent extent = gridExtent(grid_);
    picSquares_->Move(first.left, first.top, extent.width, extent.height);
    picSquares_->setVisible(pickableColumns() > 0 && pickableRows() > 0);
}

void frmLabelPos::placeUsedRow()
{
    cmdClearUsed_->setTop(cmdAdjust_->Top() + cmdAdjust_->Height() + kRowGap);
}

int frmLabelPos::pickableColumns() const
{
    return std::min<int>(grid_.columns, app_.mntPara.NumCol);
}

int frmLabelPos::pickableRows() const
{
    const int gridRows = grid_.columns > 0 ? int(grid_.squares.size()) / grid_.columns : 0;
    return std::min<int>(gridRows, app_.mntPara.NumRow);
}

int frmLabelPos::sheetPosition(int square) const
{
    if (grid_.columns <= 0 || square < 0 || square >= int(grid_.squares.size()))
        return -1;
    const int column = square % grid_.columns;
    const int row = square / grid_.columns;
    if (column >= app_.mntPara.NumCol || row >= app_.mntPara.NumRow)
        return -1;
    return row * app_.mntPara.NumCol + column;
}

// Fills the squares of used labels and puts the frame on the first free one (the first
// square when none is free), so that Enter prints where the next label is.
void frmLabelPos::showUsedSquares()
{
    UsedLabels used = UsedLabels::load(app_);
    // Marks made on another grid stand for other labels.
    used.regrid(app_.run.MntName, gridOf(app_.mntPara));
    std::vector<bool> usedOnSheet;
    for (const int position : used.usedPositions(app_.run.MntName)) {
        if (size_t(position) >= usedOnSheet.size())
            usedOnSheet.resize(size_t(position) + 1);
        usedOnSheet[size_t(position)] = true;
    }
    usedSquares_.assign(grid_.squares.size(), false);
    framed_ = -1;
    for (int square = 0; square < int(grid_.squares.size()); ++square) {
        const int position = sheetPosition(square);
        usedSquares_[size_t(square)] = position >= 0 && size_t(position) < usedOnSheet.size() && usedOnSheet[size_t(position)];
        Shp1_[square].setFillColor(usedSquares_[size_t(square)] ? kUsedFill : QColor());
        if (framed_ < 0 && position >= 0 && !usedSquares_[size_t(square)])
            framed_ = square;
    }
    if (framed_ < 0)
        framed_ = 0;
    cmdClearUsed_->setEnabled(std::find(usedSquares_.begin(), usedSquares_.end(), true) != usedSquares_.end());
    placeSquaresFocus();
    if (picSquares_->Visible())
        picSquares_->SetFocus();
    picSquares_->Refresh();
}

void frmLabelPos::cmdClearUsed_Click()
{
    UsedLabels used = UsedLabels::load(app_);
    used.clear(app_.run.MntName);
    if (!used.save(app_)) {
        ui().MsgBox(usedLabelsUnwritable(UsedLabels::path(app_)), mb::Exclamation);
        return;
    }
    showUsedSquares();
}

void frmLabelPos::Form_KeyDown(int& keyCode, int /*shift*/)
{
    if (keyCode != tk::key::Esc)
        return;
    keyCode = 0;
    cmdQuit_Click();
}

void frmLabelPos::picSquares_KeyDown(int& keyCode, int shift)
{
    if (shift & (tk::shift::Ctrl | tk::shift::Alt))
        return;
    switch (keyCode) {
    case tk::key::Left: moveFrame(-1, 0); break;
    case tk::key::Right: moveFrame(1, 0); break;
    case tk::key::Up: moveFrame(0, -1); break;
    case tk::key::Down: moveFrame(0, 1); break;
    case tk::key::Enter:
    case tk::key::Space:
        keyCode = 0;
        // A key held down in the window before, which the focus came from, prints nothing.
        if (!keyRepeats())
            pick(framed_);
        return;
    default: return;
    }
    keyCode = 0;
}

// The frame stops at the last column and row that have a label; it never wraps.
void frmLabelPos::moveFrame(int across, int down)
{
    if (grid_.columns <= 0)
        return;
    const int column = std::clamp(framed_ % grid_.columns + across, 0, std::max(0, pickableColumns() - 1));
    const int row = std::clamp(framed_ / grid_.columns + down, 0, std::max(0, pickableRows() - 1));
    framed_ = row * grid_.columns + column;
    picSquares_->Refresh();
}

void frmLabelPos::drawFrame(QPainter& painter) const
{
    if (!picSquares_->hasFocus() || framed_ < 0 || framed_ >= int(grid_.squares.size()))
        return;
    const GridSquare& square = grid_.squares[size_t(framed_)];
    const QRect box(tk::pixelsOf(square.left) - tk::pixelsOf(picSquares_->Left()),
                    tk::pixelsOf(square.top) - tk::pixelsOf(picSquares_->Top()), tk::pixelsOf(square.side),
                    tk::pixelsOf(square.side));
    const QColor colour = picSquares_->widget()->palette().color(QPalette::Highlight);
    // Inside the square's outline, which stays as it is; a square too small for that is all frame.
    if (box.width() < 8 || box.height() < 8) {
        painter.fillRect(box, colour);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(colour, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(3, 3, -3, -3));
}
