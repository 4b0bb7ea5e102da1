#include "print/frmPosAdjust.h"

#include "base/Platform.h"
#include "base/PrintSurface.h"
#include "print/PrintersMap.h"
#include "print/TestPageLayout.h"
#include "print/frmPreview.h"
#include "startup/App.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QDoubleSpinBox* offsetBox(QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    // Negative values move left or up. The box clamps to this range and rounds to two decimals, so
    // a stored 1.234 is shown, and saved again, as 1.23.
    box->setRange(-kMaxCorrectionMm, kMaxCorrectionMm);
    box->setDecimals(2);
    box->setSingleStep(0.1);
    box->setSuffix(QStringLiteral(" mm"));
    return box;
}

QString mapPath(const App& app)
{
    return app.programFile(QString::fromLatin1(PrintersMap::kFileName));
}

}  // namespace

frmPosAdjust::frmPosAdjust(App& app, QWidget* parent)
    : QDialog(parent), app_(app), printer_(printerMapName(app.surface->queueName()))
{
    setWindowTitle(QStringLiteral("位置補正"));
    printable_ = new QRadioButton(QStringLiteral("印刷可能領域の角から"), this);
    paper_ = new QRadioButton(QStringLiteral("用紙の角から"), this);
    across_ = offsetBox(this);
    down_ = offsetBox(this);
    auto* test = new QPushButton(QStringLiteral("テスト印刷"), this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    // Buttons in a QDialog are auto-default, so Enter would press whichever has the focus. With
    // this off, Enter does not start a test print or cancel.
    test->setAutoDefault(false);
    cancel->setAutoDefault(false);
    ok->setDefault(true);
    connect(test, &QPushButton::clicked, this, &frmPosAdjust::testPrint);
    // A failed save leaves the dialog open with its entries intact.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (save())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("プリンタ"), new QLabel(printer_, this));
    fields->addRow(QStringLiteral("原点"), printable_);
    fields->addRow(QString(), paper_);
    fields->addRow(QStringLiteral("横 (右へ)"), across_);
    fields->addRow(QStringLiteral("縦 (下へ)"), down_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(test);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* column = new QVBoxLayout(this);
    column->addLayout(fields);
    column->addLayout(buttons);

    show(PrintersMap::read(app.files, mapPath(app)).correction(printer_));
}

PositionCorrection frmPosAdjust::shown() const
{
    return {paper_->isChecked() ? PositionCorrection::Origin::Paper : PositionCorrection::Origin::Printable,
            across_->value(), down_->value()};
}

void frmPosAdjust::show(const PositionCorrection& correction)
{
    // The two radio buttons share a parent and exclude each other. Unchecking the checked one has
    // no effect by itself; it is the call passing true that switches them.
    paper_->setChecked(correction.origin == PositionCorrection::Origin::Paper);
    printable_->setChecked(correction.origin == PositionCorrection::Origin::Printable);
    across_->setValue(correction.dx);
    down_->setValue(correction.dy);
}

bool frmPosAdjust::save()
{
    const QString path = mapPath(app_);
    // The map also holds the other printers' corrections and the preview switch, so one entry is
    // changed in a fresh copy and the whole is written back.
    PrintersMap map = PrintersMap::read(app_.files, path);
    if (!map.setCorrection(printer_, shown())) {
        app_.ui.MsgBox(QStringLiteral("このプリンタの位置補正は保存できません。\n") + printer_, mb::Exclamation);
        return false;
    }
    if (!map.write(app_.files, path)) {
        app_.ui.MsgBox(printersMapUnwritable(path), mb::Exclamation);
        return false;
    }
    return true;
}

void frmPosAdjust::testPrint()
{
    if (!save())
        return;
    const QString caption = QStringLiteral("位置補正 テスト印刷  ") + printerLine(printer_, shown());
    const PositionCorrection correction = shown();
    // Shown first, as every printout is while the preview switch is on.
    if (PrintersMap::read(app_.files, mapPath(app_)).preview()) {
        const PreviewRequest request{
            .printer = *app_.surface,
            .corrections = CorrectedSurface::fromMapFile(app_.files, mapPath(app_)),
            .draw = [&](PrintSurface& drawnOn, const std::function<void(const QString&)>&) {
                PrnTestPage(drawnOn, app_.mntPara, app_.run.PrnFont, caption, correction);
            },
        };
        if (!previewApproves(this, request))
            return;
    }
    PrnTestPage(*app_.surface, app_.mntPara, app_.run.PrnFont, caption, correction);
}
