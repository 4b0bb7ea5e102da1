#pragma once

#include "mainwin/tk/ControlArray.h"
#include "mainwin/tk/Form.h"
#include "print/LabelGrid.h"
#include "print/PrintJob.h"

#include <QList>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <vector>

class App;
struct LabelBatch;
struct LayoutContext;
class PrintSurface;
class QPainter;
namespace tk {
class CheckBox;
class CommandButton;
class Image;
class Label;
class PictureBox;
class Shape;
}

// "印字位置": the labels of the current sheet as squares; a click on one prints the label
// there, the buttons print a case insert, set up the printer or cancel.
class frmLabelPos : public tk::Form {
    Q_OBJECT
public:
    explicit frmLabelPos(App& app);

    // The controls, loading the dialog first.
    tk::ControlArray<tk::Shape>& Shp1();
    tk::CommandButton& cmdCase();
    tk::CommandButton& cmdCD();
    tk::CommandButton& cmdSetPrn();
    tk::CommandButton& cmdQuit();
    tk::CheckBox& chkPreview();
    tk::CommandButton& cmdAdjust();
    // "使用済みを消去": forgets the used labels of the current sheet.
    tk::CommandButton& cmdClearUsed();
    // The squares as one place for the focus, over them, in which the arrow keys move a frame.
    tk::PictureBox& picSquares();
    tk::Image& Image1();
    tk::Label& Label2();
    // Why the sheet offers no label to print on, in place of the squares; hidden otherwise.
    tk::Label& lblRefusal();

    // Columns of the grid built at the last opening.
    int gridColumns() const { return grid_.columns; }
    // The square the focus frame stands on.
    int framedSquare() const { return framed_; }

    // Opens the dialog afresh for the lists of catalogued disks: a click on a square prints
    // them on consecutive labels from there, in one printout; printed is told once they are
    // delivered.
    void showForLists(QList<int64_t> disks, std::function<void()> printed = {});
    // Opens it for the main window's list, as F9 does; one open for lists opens afresh.
    void showForMainList();
    // The catalogued disks the dialog is open for; none for the main window's list.
    const QList<int64_t>& lists() const { return lists_; }
    // Says how many lists a click prints; hidden for the main window's list.
    tk::Label& lblLists();

protected:
    void createControls(QWidget* window) override;
    void Form_Load() override;
    void Form_Unload() override;
    void Form_MouseDown(int button, int shift, double x, double y) override;
    void Form_KeyDown(int& keyCode, int shift) override;

private:
    void createButtons(QWidget* window);
    void buildGrid();
    double fittingScale() const;
    double marginLeft() const;
    void makeSquares();
    void placeButtonsAndDialog();
    void cmdCase_Click();
    void cmdCD_Click();
    void cmdSetPrn_Click();
    void cmdQuit_Click();
    void chkPreview_Click();
    void cmdAdjust_Click();
    void placePreviewRows();
    void showListsRow();
    // The lists on consecutive labels from the sheet's position, its column and row.
    void printLists(int firstPosition);
    bool listsApproved(const LabelBatch& batch);
    // The used labels and the keys, in frmLabelPosSquares.cpp.
    void createSquaresFocus(QWidget* window);
    void placeSquaresFocus();
    void placeUsedRow();
    void showUsedSquares();
    void cmdClearUsed_Click();
    void picSquares_KeyDown(int& keyCode, int shift);
    void moveFrame(int across, int down);
    void drawFrame(QPainter& painter) const;
    // The squares on labels of the sheet record; only they print.
    int pickableColumns() const;
    int pickableRows() const;
    // The sheet's own number of the square's label, or -1 for a square beyond its labels.
    int sheetPosition(int square) const;
    // Prints on the square, as a click on it does.
    void pick(int square);
    // The sheet's positions of the squares filled as used, for the preview.
    std::vector<int> usedSheetPositions() const;
    // True when the printout may go ahead: at once, or once its preview is accepted.
    bool approved(Printout printout, int position, int columns);
    // The printout with the inputs as they stand now; it reads nothing of this dialog's
    // controls, which may already be closed.
    PrintJob job(Printout printout, int position, int columns);
    void print(Printout printout, int columns);

    App& app_;
    LabelGrid grid_;
    double gridScale_ = 1;
    tk::ControlArray<tk::Shape> Shp1_;
    QPointer<tk::Image> Image1_;
    QPointer<tk::Label> Label2_;
    QPointer<tk::Label> lblRefusal_;
    QPointer<tk::CommandButton> cmdCase_;
    QPointer<tk::CommandButton> cmdCD_;
    QPointer<tk::CommandButton> cmdSetPrn_;
    QPointer<tk::CommandButton> cmdQuit_;
    QPointer<tk::CheckBox> chkPreview_;
    QPointer<tk::CommandButton> cmdAdjust_;
    QPointer<tk::Label> lblLists_;
    QList<int64_t> lists_;
    std::function<void()> listsPrinted_;
    QPointer<tk::CommandButton> cmdClearUsed_;
    QPointer<tk::PictureBox> picSquares_;
    // Per square: whether its label has been printed on.
    std::vector<bool> usedSquares_;
    int framed_ = 0;
};
