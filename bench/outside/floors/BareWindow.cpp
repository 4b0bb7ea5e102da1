// The floor of start-up and memory: a window of the main window's size holding the same
// widgets at the same places (the 175 cells in their colours, the usage box, the drive
// list, two check boxes, the hidden frame of two option buttons, five buttons, the 175 row
// numbers drawn on the window), in the same font, and nothing of the program behind them.

#include "mainwin/Form1Layout.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

namespace {

constexpr int Cells = 175;

QRect pixels(double left, double top, double width, double height)
{
    return QRect(qRound(left / 15), qRound(top / 15), qRound(width / 15), qRound(height / 15));
}

QRect pixels(const form1Layout::Box& box)
{
    return pixels(box.left, box.top, box.width, box.height);
}

QColor fromBgr(uint32_t bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

class BareWindow : public QWidget {
public:
    BareWindow()
    {
        setWindowTitle(QStringLiteral("bare window"));
        resize(782, 545);
        for (int i = 0; i < Cells; ++i)
            addCell(i);
        new QLineEdit(this);
        auto* usage = findChildren<QLineEdit*>().last();
        usage->setGeometry(pixels(4365, 7440, 1290, 270));
        auto* drives = new QComboBox(this);
        drives->addItem(QStringLiteral("c:"));
        drives->setGeometry(pixels(3600, 7800, 2055, 300));
        (new QCheckBox(QStringLiteral("ファイル名出力"), this))->setGeometry(pixels(7920, 7395, 1455, 255));
        (new QCheckBox(QStringLiteral("ルートディレクトリのみ"), this))
            ->setGeometry(pixels(9600, 7395, 2055, 255));
        auto* frame = new QGroupBox(this);
        frame->setGeometry(pixels(1560, 7560, 1095, 615));
        (new QRadioButton(QStringLiteral("和文"), frame))->setGeometry(pixels(120, 240, 495, 255));
        (new QRadioButton(QStringLiteral("欧文"), frame))->setGeometry(pixels(600, 240, 375, 255));
        frame->hide();
        const struct { const char* caption; double left, width; } buttons[] = {
            {"F1 終 了", 240, 1095}, {"F6 用紙設定", 6240, 1215}, {"F7 再読込", 7560, 1215},
            {"F8 行削除", 8880, 1215}, {"F9 印刷", 10200, 1215}};
        for (const auto& button : buttons)
            (new QPushButton(QString::fromUtf8(button.caption), this))
                ->setGeometry(pixels(button.left, 7680, button.width, 375));
        usage->setFocus();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        for (int i = 0; i < Cells; ++i)
            painter.drawText(pixels(form1Layout::rowLabelBox(i)), Qt::AlignCenter, QString::number(i + 1));
    }

private:
    void addCell(int index)
    {
        auto* cell = new QLineEdit(this);
        cell->setGeometry(pixels(form1Layout::cellBox(index)));
        cell->setAutoFillBackground(true);
        const QColor colour = fromBgr(form1Layout::loadedBackColor(index));
        if (cell->palette().color(QPalette::Base) != colour) {
            QPalette palette = cell->palette();
            palette.setColor(QPalette::Base, colour);
            cell->setPalette(palette);
        }
    }
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    application.setFont(QFont(QStringLiteral("IPAPGothic"), 9));
    BareWindow window;
    window.show();
    return application.exec();
}
