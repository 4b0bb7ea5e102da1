#pragma once

#include "filelist/ListEditing.h"
#include "mainwin/Form1.h"
#include "startup/App.h"
#include "support/ProgramFixture.h"
#include "windows/AppWindows.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

inline QString cellName(int index)
{
    return QStringLiteral("c%1").arg(index);
}

// The main window with every cell named after its index and a list model of lineCount
// lines "L1", "L2" …, shown from cell 1 on as a scan shows them.
struct EditedWindow {
    ProgramFixture program;
    Form1& form = windowsOf(program.app).form1();
    ListModel& list = program.app.list;

    explicit EditedWindow(int lineCount = 0)
    {
        form.Load();
        EXPECT_TRUE(ProgramFixture::activate(form.window()));
        for (int i = 0; i < cells::Count; ++i)
            form.setCellText(i, cellName(i));
        for (int line = 1; line <= lineCount; ++line)
            list.LineList.append(QStringLiteral("L%1").arg(line));
        list.LineCount = int16_t(lineCount);
    }

    QWidget* cell(int index) { return form.Text1(index).widget(); }

    // A click on the cell while the key is held, as the user deletes a line.
    void clickHolding(Qt::Key key, int index)
    {
        const Qt::KeyboardModifier modifier = key == Qt::Key_Shift ? Qt::ShiftModifier : Qt::ControlModifier;
        QTest::keyPress(QApplication::focusWidget(), key);
        QTest::mouseClick(cell(index), Qt::LeftButton, modifier);
        QTest::keyRelease(QApplication::focusWidget(), key);
    }
};
