#include "print/frmLabelPos.h"

#include "base/PrintSurface.h"
#include "catalogue/DiskCatalogue.h"
#include "mainwin/tk/CheckBox.h"
#include "mainwin/tk/CommandButton.h"
#include "mainwin/tk/Image.h"
#include "mainwin/tk/Label.h"
#include "mainwin/tk/PictureBox.h"
#include "mainwin/tk/Shape.h"
#include "mainwin/tk/TextBox.h"
#include "print/ListCells.h"
#include "sheets/SheetRule.h"
#include "sheets/UsedLabels.h"
#include "sheets/frmPaper.h"
#include "startup/App.h"
#include "startup/Clock.h"
#include "startup/History.h"
#include "windows/AppWindows.h"

#include <QPainter>
#include <QPicture>
#include <algorithm>

namespace {

constexpr double kDesignWidth = 2175;
constexpr double kDesignHeight = 5040;
constexpr double kButtonGap = 100;
constexpr double kButtonLeft = 120;
constexpr double kButtonWidth = 1935;
constexpr double kButtonHeight = 375;
// From the bottom of the last square to the dialog's bottom: the buttons and the margin.
constexpr double kCheckBoxHeight = 300;
// The preview switch and the correction button below the four buttons.
constexpr double kPreviewRows = kButtonGap + kCheckBoxHeight + kButtonGap + kButtonHeight;
// The button that forgets the used labels, below those.
constexpr double kUsedRow = kButtonGap + kButtonHeight;
constexpr double kBelowGrid = kButtonGap + 4 * kButtonHeight + 3 * kButtonGap + kPreviewRows + kUsedRow + 500;
// Narrower, the buttons would be cut off.
constexpr double kLeastWidth = kButtonLeft + kButtonWidth;
// What a window's frame and title bar add, kept free where the dialog must be fitted.
constexpr double kFrameWidth = 120;
constexpr double kFrameHeight = 600;

// The direction in which a sheet goes into the printer.
QPicture upwardArrow()
{
    QPicture picture;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygonF({{16, 2}, {29, 15}, {21, 15}, {21, 30}, {11, 30}, {11, 15}, {3, 15}}));
    painter.end();
    // Centred in its box as the whole 32 by 32 picture, not as the arrow's own outline.
    picture.setBoundingRect(QRect(0, 0, 32, 32));
    return picture;
}

// A window no screen can hold is cut off at the screen as a last resort.
double withinScreen(double twips, double screenTwips)
{
    return screenTwips > 0 ? std::min(twips, screenTwips) : twips;
}

// The factor by which a size that grows with the grid must shrink so that the fixed part
// and it stay within the room; 1 when it fits.
double shrinkToFit(double fixed, double growing, double room)
{
    if (room <= 0 || fixed + growing <= room || !(growing > 0))
        return 1;
    return std::max(room - fixed, 1.0) / growing;
}

}  // namespace

frmLabelPos::frmLabelPos(App& app)
    : tk::Form(app.ui, QStringLiteral("印字位置"), kDesignWidth, kDesignHeight), app_(app)
{
}

tk::ControlArray<tk::Shape>& frmLabelPos::Shp1()
{
    Load();
    return Shp1_;
}

tk::CommandButton& frmLabelPos::cmdCase() { return loadedControl(cmdCase_); }
tk::CommandButton& frmLabelPos::cmdCD() { return loadedControl(cmdCD_); }
tk::CommandButton& frmLabelPos::cmdSetPrn() { return loadedControl(cmdSetPrn_); }
tk::CommandButton& frmLabelPos::cmdQuit() { return loadedControl(cmdQuit_); }
tk::CheckBox& frmLabelPos::chkPreview() { return loadedControl(chkPreview_); }
tk::CommandButton& frmLabelPos::cmdAdjust() { return loadedControl(cmdAdjust_); }
tk::CommandButton& frmLabelPos::cmdClearUsed() { return loadedControl(cmdClearUsed_); }
tk::PictureBox& frmLabelPos::picSquares() { return loadedControl(picSquares_); }
tk::Image& frmLabelPos::Image1() { return loadedControl(Image1_); }
tk::Label& frmLabelPos::Label2() { return loadedControl(Label2_); }
tk::Label& frmLabelPos::lblRefusal() { return loadedControl(lblRefusal_); }
tk::Label& frmLabelPos::lblLists() { return loadedControl(lblLists_); }

void frmLabelPos::createControls(QWidget* window)
{
    Image1_ = new tk::Image(*this, window, upwardArrow());
    Image1_->Move(840, 0, 480, 480);
    Label2_ = new tk::Label(*this, window, QStringLiteral("挿入方向"));
    Label2_->Move(1200, 280, 855, 255);
    Shp1_.clear();
    auto* first = new tk::Shape(*this, window, 0);
    first->Move(120, 960, 975, 975);
    first->setVisible(false);
    Shp1_.append(first);
    lblRefusal_ = new tk::Label(*this, window, QString());
    lblRefusal_->Move(120, 960, kButtonWidth, 2000);
    lblRefusal_->setWordWrap(true);
    lblRefusal_->setVisible(false);
    // Before the buttons, so that Tab comes to the squares first.
    createSquaresFocus(window);
    createButtons(window);
}

void frmLabelPos::createButtons(QWidget* window)
{
    const auto button = [&](const QString& caption, double top, void (frmLabelPos::*handler)()) {
        auto* made = new tk::CommandButton(*this, window, caption);
        made->Move(kButtonLeft, top, kButtonWidth, kButtonHeight);
        made->Click = [this, handler] { (this->*handler)(); };
        return made;
    };
    cmdCase_ = button(QStringLiteral("ＭＯケース用"), 3120, &frmLabelPos::cmdCase_Click);
    cmdCD_ = button(QStringLiteral("ＣＤケース用"), 3600, &frmLabelPos::cmdCD_Click);
    cmdSetPrn_ = button(QStringLiteral("プリンタ設定"), 4080, &frmLabelPos::cmdSetPrn_Click);
    cmdQuit_ = button(QStringLiteral("中   止"), 4560, &frmLabelPos::cmdQuit_Click);
    chkPreview_ = new tk::CheckBox(*this, window, QStringLiteral("印刷前に確認"));
    chkPreview_->Move(kButtonLeft, 5040, kButtonWidth, kCheckBoxHeight);
    chkPreview_->Click = [this] { chkPreview_Click(); };
    cmdAdjust_ = button(QStringLiteral("位置補正"), 5440, &frmLabelPos::cmdAdjust_Click);
    cmdClearUsed_ = button(QStringLiteral("使用済みを消去"), 5915, &frmLabelPos::cmdClearUsed_Click);
    lblLists_ = new tk::Label(*this, window, QString());
    // Two lines: the sentence is wider than the buttons.
    lblLists_->Move(kButtonLeft, 6390, kButtonWidth, 2 * kCheckBoxHeight);
    lblLists_->setWordWrap(true);
    lblLists_->setVisible(false);
}

void frmLabelPos::Form_Load()
{
    // Each opening starts from the design size, which the grid's origin is taken from.
    setSize(kDesignWidth, kDesignHeight);
    buildGrid();
    makeSquares();
    showUsedSquares();
    app_.run.PrnPos = 0;
    placeButtonsAndDialog();
}

void frmLabelPos::buildGrid()
{
    // Reading the paper dialog's fields opens it when it is closed.
    frmPaper& paper = windowsOf(app_).paper();
    const GridFields fields{paper.txtInput(2).Text(), paper.txtInput(6).Text(), paper.txtInput(7).Text()};
    // A sheet the label layout cannot print on says why instead of offering squares that
    // print nothing.
    const Unusable refused = unusableSheet(app_.mntPara);
    lblRefusal_->setCaption(unusableSentence(refused));
    lblRefusal_->setVisible(refused != Unusable::None);
    grid_ = refused == Unusable::None ? buildLabelGrid(fields, app_.mntPara.GapX, Width(), Height()) : LabelGrid{};
    gridScale_ = fittingScale();
    if (gridScale_ < 1)
        scaleGrid(grid_, gridScale_);
}

// The quarter scale where the dialog fits on the screen; else the smaller one at which the
// whole dialog, its buttons included, does.
double frmLabelPos::fittingScale() const
{
    const Screen screen = ui().screen();
    const double margins = 3 * marginLeft();
    const double across = shrinkToFit(margins, gridWidthNeeded(app_.mntPara, grid_, 1),
                                      screen.widthTwips - kFrameWidth);
    if (grid_.squares.empty())
        return across;
    const double listsRow = lists_.isEmpty() ? 0 : kButtonGap + 2 * kCheckBoxHeight;
    const double fixedHeight = grid_.squares.front().top + kBelowGrid + listsRow;
    const double down = shrinkToFit(fixedHeight, gridExtent(grid_).height, screen.heightTwips - kFrameHeight);
    return std::min(across, down);
}

// The first square's left, which the dialog keeps as its margin.
double frmLabelPos::marginLeft() const
{
    return grid_.squares.empty() ? Shp1_[0].Left() : grid_.squares.front().left;
}

void frmLabelPos::makeSquares()
{
    for (int i = 0; i < int(grid_.squares.size()); ++i) {
        if (i >= 1)
            Shp1_.append(Shp1_[0].copy(i));
        const GridSquare& square = grid_.squares[size_t(i)];
        tk::Shape& shape = Shp1_[i];
        shape.Move(square.left, square.top, square.side, square.side);
        shape.setVisible(true);
    }
    if (!grid_.squares.empty())
        cmdCase_->setTop(grid_.squares.back().bottom() + kButtonGap);
}

void frmLabelPos::placeButtonsAndDialog()
{
    tk::CommandButton* const stacked[] = {cmdCase_, cmdCD_, cmdSetPrn_, cmdQuit_};
    for (int i = 1; i < 4; ++i)
        stacked[i]->setTop(stacked[i - 1]->Top() + stacked[i - 1]->Height() + kButtonGap);
    const Screen screen = ui().screen();
    const double needed = 3 * marginLeft() + gridWidthNeeded(app_.mntPara, grid_, gridScale_);
    const double width = withinScreen(std::max(needed, kLeastWidth), screen.widthTwips);
    placePreviewRows();
    placeUsedRow();
    showListsRow();
    const tk::Control& lowest = lblLists_->Visible() ? static_cast<tk::Control&>(*lblLists_) : *cmdClearUsed_;
    setSize(width, withinScreen(lowest.Top() + lowest.Height() + 500, screen.heightTwips));
    Image1_->setLeft(width / 2 - (Image1_->Width() / 2 + 50));
    Label2_->setLeft(Image1_->Left() + 350);
    for (tk::CommandButton* button : stacked)
        button->setLeft((width - cmdCase_->Width()) * 0.38);
    chkPreview_->setLeft(cmdCase_->Left());
    cmdAdjust_->setLeft(cmdCase_->Left());
    cmdClearUsed_->setLeft(cmdCase_->Left());
    lblLists_->setLeft(cmdCase_->Left());
    // Its left edge on the screen's centre line, moved left as far as it must to stay whole.
    centreVertically(std::max(0.0, std::min(screen.widthTwips / 2, screen.widthTwips - kFrameWidth - width)));
}

void frmLabelPos::Form_Unload()
{
    // The window takes its squares with it.
    Shp1_.clear();
}

void frmLabelPos::Form_MouseDown(int /*button*/, int /*shift*/, double x, double y)
{
    const int hit = hitSquare(grid_, int(grid_.squares.size()), x, y);
    if (hit >= 0)
        pick(hit);
}

void frmLabelPos::pick(int hit)
{
    // The square's row and column are those of the grid it was picked in; the sheet record
    // places the label, and has no label beyond its own columns and rows.
    if (sheetPosition(hit) < 0) {
        ui().Beep();
        return;
    }
    app_.run.PrnPos = int16_t(hit);
    if (!lists_.isEmpty()) {
        printLists(sheetPosition(hit));
        return;
    }
    const int columns = grid_.columns;
    if (!approved(Printout::Label, hit, columns))
        return;
    UnloadForWork();
    windowsOf(app_).paperDialog().Unload();
    WriteX(app_);
    print(Printout::Label, columns);
    giveFocusToOwner();
}

void frmLabelPos::cmdCase_Click()
{
    if (!approved(Printout::MoCase, app_.run.PrnPos, grid_.columns))
        return;
    UnloadForWork();
    print(Printout::MoCase, grid_.columns);
    giveFocusToOwner();
}

void frmLabelPos::cmdCD_Click()
{
    // Turned before the preview too, which shows the page as it will print.
    app_.surface->setOrientation(cdCaseOrientation(app_.list.LineCount));
    if (!approved(Printout::CdCase, app_.run.PrnPos, grid_.columns))
        return;
    UnloadForWork();
    print(Printout::CdCase, grid_.columns);
    giveFocusToOwner();
}

void frmLabelPos::cmdSetPrn_Click()
{
    app_.surface->setUpPrinter(window());
}

void frmLabelPos::cmdQuit_Click()
{
    lists_.clear();
    listsPrinted_ = {};
    Unload();
    windowsOf(app_).paperDialog().Unload();
}

void frmLabelPos::print(Printout printout, int columns)
{
    runPrintJob(job(printout, app_.run.PrnPos, columns));
}

PrintJob frmLabelPos::job(Printout printout, int position, int columns)
{
    App& app = app_;
    return PrintJob{.printout = printout,
                    .list = windowsOf(app).listCells(),
                    .lineCount = app.list.LineCount,
                    .sheet = app.mntPara,
                    .sheetName = app.run.MntName,
                    .position = position,
                    .columns = columns,
                    .font = app.run.PrnFont,
                    .diskAll = app.run.DiskAll,
                    .target = *app.surface,
                    .now = app.clock.now(),
                    .showMessage = [&app](const QString& text) { app.ui.MsgBox(text, mb::OKOnly); },
                    .closePaperDialog = [&app] { windowsOf(app).paperDialog().Unload(); },
                    .record = [&app](PrintRecord print) { app.recordPrint(std::move(print)); },
                    .markUsed = usedLabelsMarker(app)};
}
