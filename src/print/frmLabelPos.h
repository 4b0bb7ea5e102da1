#pragma once

#include "mainwin/tk/ControlArray.h"
#include "mainwin/tk/Form.h"
#include "print/LabelGrid.h"
#include "print/PrintJob.h"

#include <QList>
#include <QPointer>
#include <cstdint>

class App;
struct LabelBatch;
struct LayoutContext;
class PrintSurface;
namespace tk {
class CheckBox;
class CommandButton;
class Image;
class Label;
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
    tk::Image& Image1();
    tk::Label& Label2();
    // Why the sheet offers no label to print on, in place of the squares; hidden otherwise.
    tk::Label& lblRefusal();

    // Columns of the grid built at the last opening.
    int gridColumns() const { return grid_.columns; }

    // Opens the dialog afresh for the lists of catalogued disks: a click on a square prints
    // them on consecutive labels from there, in one printout.
    void showForLists(QList<int64_t> disks);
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
};
