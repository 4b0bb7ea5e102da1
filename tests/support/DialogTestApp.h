#pragma once

#include "EventLoop.h"
#include "FaultyFileSystem.h"
#include "RecordingSurface.h"
#include "SheetFileBytes.h"
#include "ScriptedMessageBoxes.h"
#include "TempProgramFolder.h"
#include "mainwin/tk/Control.h"
#include "mainwin/tk/Form.h"
#include "mainwin/tk/Ui.h"
#include "startup/App.h"
#include "FixedClock.h"

#include <QStringList>
#include <memory>

// An App for window tests of the dialogs: a temporary program folder holding the supplied
// default sheet, read into the record as start-up does; scripted message boxes, a fixed
// 1024 x 768 screen and the recording surface.
class DialogTestApp {
public:
    DialogTestApp();
    ~DialogTestApp();

    App& app() { return *app_; }

    // A sheet file in the program folder, of these lines or of a whole sheet's values.
    void writeSheetLines(const QString& name, const QList<QByteArray>& lines) const;
    void writeSheet(const QString& name, const SheetValues& values) const;

    // Shows the form and waits until it is the active window.
    static void showActive(tk::Form& form);
    // Activates the control's window and gives the control the focus, as a click would.
    static void focus(tk::Control& control);
    // A key typed into the control that has the focus.
    static void press(Qt::Key key);

    TempProgramFolder folder;
    FaultyFileSystem files;
    RecordingSurface surface;
    std::shared_ptr<ScriptedMessageBoxes::Script> script = std::make_shared<ScriptedMessageBoxes::Script>();
    tk::Ui ui{std::make_unique<ScriptedMessageBoxes>(script)};

    static inline const MntPara kDefaultSheet{.TopMargin = 11, .LeftMargin = 18, .LblHeight = 55,
                                              .LblWidth = 86, .GapX = 2, .GapY = 0, .NumCol = 2, .NumRow = 5};

private:
    FixedClock clock_;
    std::unique_ptr<App> app_;
};
