#include "print/frmLabelPos.h"

#include "mainwin/tk/CommandButton.h"
#include "mainwin/tk/Image.h"
#include "mainwin/tk/Label.h"
#include "mainwin/tk/Shape.h"
#include "mainwin/tk/TextBox.h"
#include "print/CaseLayouts.h"
#include "print/PrintedList.h"
#include "print/LabelLayout.h"
#include "print/LayoutContext.h"
#include "base/PrintSurface.h"
#include "sheets/frmPaper.h"
#include "startup/App.h"
#include "startup/Clock.h"
#include "startup/History.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr double kDesignWidth = 2175;
constexpr double kDesignHeight = 5040;
constexpr double kButtonGap = 100;

// The direction in which a sheet goes into the printer.
QPixmap upwardArrow()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygonF({{16, 2}, {29, 15}, {21, 15}, {21, 30}, {11, 30}, {11, 15}, {3, 15}}));
    return picture;
}

// A sheet too large for the screen is shown cut off, never in a window no screen can hold.
double withinScreen(double twips, double screenTwips)
{
    return screenTwips > 0 ? std::min(twips, screenTwips) : twips;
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
tk::Image& frmLabelPos::Image1() { return loadedControl(Image1_); }
tk::Label& frmLabelPos::Label2() { return loadedControl(Label2_); }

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
    createButtons(window);
}

void frmLabelPos::createButtons(QWidget* window)
{
    const auto button = [&](const QString& caption, double top, void (frmLabelPos::*handler)()) {
        auto* made = new tk::CommandButton(*this, window, caption);
        made->Move(120, top, 1935, 375);
        made->Click = [this, handler] { (this->*handler)(); };
        return made;
    };
    cmdCase_ = button(QStringLiteral("ＭＯケース用"), 3120, &frmLabelPos::cmdCase_Click);
    cmdCD_ = button(QStringLiteral("ＣＤケース用"), 3600, &frmLabelPos::cmdCD_Click);
    cmdSetPrn_ = button(QStringLiteral("プリンタ設定"), 4080, &frmLabelPos::cmdSetPrn_Click);
    cmdQuit_ = button(QStringLiteral("中   止"), 4560, &frmLabelPos::cmdQuit_Click);
}

void frmLabelPos::Form_Load()
{
    // Each opening starts from the design size, which the grid's origin is taken from.
    setSize(kDesignWidth, kDesignHeight);
    buildSquares();
    app_.run.PrnPos = 0;
    placeButtonsAndDialog();
}

void frmLabelPos::buildSquares()
{
    // Reading the paper dialog's fields opens it when it is closed.
    frmPaper& paper = app_.paper();
    const GridFields fields{paper.txtInput(2).Text(), paper.txtInput(6).Text(), paper.txtInput(7).Text()};
    grid_ = buildLabelGrid(fields, app_.mntPara.GapX, Width(), Height());
    for (int i = 0; i < int(grid_.squares.size()); ++i) {
        if (i >= 1)
            Shp1_.append(Shp1_[0].copy(i));
        const GridSquare& square = grid_.squares[size_t(i)];
        tk::Shape& shape = Shp1_[i];
        shape.Move(square.left, square.top, square.side, square.side);
        shape.setVisible(true);
        cmdCase_->setTop(square.bottom() + kButtonGap);
    }
}

void frmLabelPos::placeButtonsAndDialog()
{
    tk::CommandButton* const stacked[] = {cmdCase_, cmdCD_, cmdSetPrn_, cmdQuit_};
    for (int i = 1; i < 4; ++i)
        stacked[i]->setTop(stacked[i - 1]->Top() + stacked[i - 1]->Height() + kButtonGap);
    const Screen screen = ui().screen();
    const double width = withinScreen(gridDialogWidth(app_.mntPara, grid_, Shp1_[0].Left()), screen.widthTwips);
    setSize(width, withinScreen(cmdQuit_->Top() + cmdQuit_->Height() + 500, screen.heightTwips));
    Image1_->setLeft(width / 2 - (Image1_->Width() / 2 + 50));
    Label2_->setLeft(Image1_->Left() + 350);
    for (tk::CommandButton* button : stacked)
        button->setLeft((width - cmdCase_->Width()) * 0.38);
    centreVertically(screen.widthTwips / 2);
}

void frmLabelPos::Form_Unload()
{
    // The window takes its squares with it.
    Shp1_.clear();
}

void frmLabelPos::Form_MouseDown(int /*button*/, int /*shift*/, double x, double y)
{
    const int positions = int(app_.mntPara.NumCol) * int(app_.mntPara.NumRow);
    const int hit = hitSquare(grid_, positions, x, y);
    if (hit < 0)
        return;
    app_.run.PrnPos = int16_t(hit);
    const int columns = grid_.columns;
    Unload();
    app_.paperDialog().Unload();
    WriteX(app_);
    print(PrnLabel, columns);
}

void frmLabelPos::cmdCase_Click()
{
    Unload();
    print(PrnMoCase, grid_.columns);
}

void frmLabelPos::cmdCD_Click()
{
    Unload();
    app_.surface->setOrientation(app_.list.LineCount > 140 ? 2 : 1);
    print(PrnCdCase, grid_.columns);
}

void frmLabelPos::cmdSetPrn_Click()
{
    app_.surface->setUpPrinter(window());
}

void frmLabelPos::cmdQuit_Click()
{
    Unload();
    app_.paperDialog().Unload();
}

void frmLabelPos::print(void (*layout)(const LayoutContext&), int columns)
{
    App& app = app_;
    layout(LayoutContext{.surface = *app.surface,
                         .cells = app.listCells(),
                         .PrnFont = app.run.PrnFont,
                         .PrnPos = app.run.PrnPos,
                         .DiskAll = app.run.DiskAll,
                         .mntPara = app.mntPara,
                         .columns = columns,
                         .now = app.clock.now(),
                         .showMessage = [&app](const QString& text) { app.ui.MsgBox(text, mb::OKOnly); },
                         .closePaperDialog = [&app] { app.paperDialog().Unload(); }});
    keepPrintedList(app, layout);
}
