#pragma once

#include "print/PositionCorrection.h"

#include <QDialog>

class App;
class QDoubleSpinBox;
class QRadioButton;

// "位置補正": the position correction of the printer in use, kept in Printers.map. OK saves
// it; "テスト印刷" saves it and prints the test page through it, so the printout shows
// where the printer now puts the sheet's labels.
class frmPosAdjust : public QDialog {
    Q_OBJECT
public:
    frmPosAdjust(App& app, QWidget* parent);

    // The printer's name in Printers.map.
    QString printer() const { return printer_; }
    PositionCorrection shown() const;
    void show(const PositionCorrection& correction);

    // False, after a message, when the file cannot be written.
    bool save();
    void testPrint();

private:
    App& app_;
    QString printer_;
    QRadioButton* printable_ = nullptr;
    QRadioButton* paper_ = nullptr;
    QDoubleSpinBox* across_ = nullptr;
    QDoubleSpinBox* down_ = nullptr;
};
