#pragma once

#include "mainwin/tk/ControlArray.h"
#include "mainwin/tk/Form.h"
#include "sheets/record/MntPara.h"

#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>

class App;
struct LabelTemplate;
class frmTemplate;
namespace tk {
class ComboBox;
class CommandButton;
class TextBox;
}

// "用紙設定": shows the current sheet's eight values, chooses another sheet, and commits
// typed values into the sheet record with F10.
class frmPaper : public tk::Form {
    Q_OBJECT
public:
    static constexpr int FieldCount = 8;

    explicit frmPaper(App& app);
    ~frmPaper() override;

    // The controls, loading (and so showing) the dialog first. The value fields are in
    // display order: top, left, height, width, vertical gap, horizontal gap, columns, rows.
    tk::TextBox& txtInput(int index);
    tk::ComboBox& cbo1();
    tk::CommandButton& cmdQuit();
    tk::CommandButton& cmdCommit();
    tk::CommandButton& cmdTemplate();
    // The template chooser that F5 opens.
    frmTemplate& templates();

    // The value field that last had the focus.
    int currentFieldIndex() const { return currentField_; }

protected:
    void createControls(QWidget* window) override;
    void Form_Load() override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_Unload() override;

private:
    void createFieldRows(QWidget* window);
    void createNotesAndButtons(QWidget* window);
    void showRecordInFields();
    void fillSheetList();
    void placeLeftOfCentre();
    void focusField(int index);
    void closeWithPositionDialog();
    void commit();
    bool typedValuesInto(MntPara& record);
    int ChkChange() const;
    void chooseSheet();
    bool readChosenSheet(const QString& name);
    void openTemplates();
    void takeTemplate(const LabelTemplate& label);

    App& app_;
    QPointer<tk::ComboBox> cbo1_;
    tk::ControlArray<tk::TextBox> txtInput_;
    QPointer<tk::CommandButton> cmdQuit_;
    QPointer<tk::CommandButton> cmdCommit_;
    QPointer<tk::CommandButton> cmdTemplate_;
    std::unique_ptr<frmTemplate> templates_;
    // The record as the dialog last showed it; a commit that differs asks to save.
    MntPara shown_{};
    int16_t currentField_ = 0;
};
