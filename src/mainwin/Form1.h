#pragma once

#include "filelist/ScanView.h"
#include "mainwin/tk/CheckBox.h"
#include "mainwin/tk/CommandButton.h"
#include "mainwin/tk/ControlArray.h"
#include "mainwin/tk/DriveListBox.h"
#include "mainwin/tk/Form.h"
#include "mainwin/tk/Frame.h"
#include "mainwin/tk/Label.h"
#include "mainwin/tk/OptionButton.h"
#include "mainwin/tk/TextBox.h"
#include "print/ListCells.h"

#include <QElapsedTimer>
#include <QPointer>
#include <cstdint>

class App;
class DiskCommands;
class DriveListSource;

// "ミルテナプリント": the 175 list cells, the usage box, the drive list, the scan options
// and the command buttons. Every command runs in the window's own key handler; the scan, the
// title file and the drive list are the ones it is made with.
class Form1 : public tk::Form, public ScanView, public ListCells {
    Q_OBJECT
public:
    Form1(App& app, DiskCommands& disk, DriveListSource& drives);

    // Each accessor loads the window first.
    tk::TextBox& Text1(int index);
    tk::Label& Label1(int index);
    tk::TextBox& Text2();
    tk::DriveListBox& Drive1();
    tk::CheckBox& Check1();
    tk::CheckBox& Check2();
    tk::Frame& Frame1();
    tk::OptionButton& Option1();
    tk::OptionButton& Option2();
    tk::CommandButton& cmdFin();
    tk::CommandButton& cmdPaper();
    tk::CommandButton& cmdReload();
    tk::CommandButton& Command2();
    tk::CommandButton& cmdPrn();
    tk::CommandButton& cmdSearch();

    // 1 while Shift or Ctrl is held on this window.
    int16_t FlgDel() const { return FlgDel_; }

    // What the layouts print; empty while the window is not loaded.
    QString cellText(int index) const override;
    QString usageText() const override;
    void setCellText(int index, const QString& text) override;

    // What the scan and the title writer read and write.
    QString chosenDrive() override;
    bool listsRootOnly() override;
    bool listsPlainFiles() override;
    void setUsageText(const QString& text) override;
    void focusTitle() override;

protected:
    void createControls(QWidget* window) override;
    void Form_Load() override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_KeyUp(int& keyCode, int shift) override;
    void Form_Deactivate() override;
    void Form_CloseRequested() override;

private:
    void createCells(QWidget* window);
    void createOptions(QWidget* window);
    void createButtons(QWidget* window);
    tk::CommandButton* makeButton(QWidget* window, const QString& caption, const QString& keys,
                                  double left, double width);

    void Text1_Click(int index);
    void Text1_KeyDown(int index, int& keyCode);
    void Text1_KeyPress(int index, int& keyAscii);
    void endProgram();
    void printCommand(int& keyCode);
    void showCellsAtMostOnceAFrame();

    App& app_;
    DiskCommands& disk_;
    DriveListSource& drives_;
    int16_t FlgDel_ = 0;
    tk::ControlArray<tk::TextBox> Text1_;
    tk::ControlArray<tk::Label> Label1_;
    QPointer<tk::TextBox> Text2_;
    QPointer<tk::DriveListBox> Drive1_;
    QPointer<tk::CheckBox> Check1_, Check2_;
    QPointer<tk::Frame> Frame1_;
    QPointer<tk::OptionButton> Option1_, Option2_;
    QPointer<tk::CommandButton> cmdFin_, cmdPaper_, cmdReload_, Command2_, cmdPrn_, cmdSearch_;
    // Since the cells were last shown.
    QElapsedTimer cellsShown_;
};
