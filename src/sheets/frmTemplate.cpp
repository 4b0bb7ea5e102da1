#include "sheets/frmTemplate.h"

#include "mainwin/tk/CommandButton.h"
#include "mainwin/tk/KeyCodes.h"
#include "mainwin/tk/Label.h"
#include "mainwin/tk/ListView.h"
#include "mainwin/tk/PictureBox.h"
#include "mainwin/tk/TextBox.h"
#include "sheets/TemplateDrawing.h"
#include "sheets/TemplateListModel.h"
#include "sheets/TemplateSheet.h"
#include "startup/App.h"
#include "text/NumberText.h"

#include <algorithm>

namespace {

constexpr int kPageRows = 10;

QString paperSizeCaption(const LabelTemplate& label)
{
    if (!label.usable())
        return unusableReason(label);
    QString caption = paperText(label);
    if (label.paperWidthMm > 0 && label.paperId != u"Other")
        caption += QStringLiteral("  ") + singleText(float(label.paperWidthMm)) + QStringLiteral(" × ")
            + singleText(float(label.paperHeightMm)) + QStringLiteral(" mm");
    if (label.cornerRadiusMm > 0)
        caption += QStringLiteral("  角丸 ") + singleText(float(label.cornerRadiusMm)) + QStringLiteral(" mm");
    return caption;
}

}  // namespace

frmTemplate::frmTemplate(App& app) : tk::Form(app.ui, QStringLiteral("用紙テンプレート"), 11400, 7200), app_(app) {}

frmTemplate::~frmTemplate() = default;

tk::TextBox& frmTemplate::txtSearch() { return loadedControl(txtSearch_); }
tk::ListView& frmTemplate::lstTemplates() { return loadedControl(lstTemplates_); }
tk::PictureBox& frmTemplate::picSheet() { return loadedControl(picSheet_); }
tk::Label& frmTemplate::lblStatus() { return loadedControl(lblStatus_); }
tk::Label& frmTemplate::lblCorner() { return loadedControl(lblCorner_); }
tk::CommandButton& frmTemplate::cmdChoose() { return loadedControl(cmdChoose_); }
tk::CommandButton& frmTemplate::cmdQuit() { return loadedControl(cmdQuit_); }

void frmTemplate::setFolders(const QStringList& folders)
{
    // The list shows the library, so it goes first.
    Unload();
    model_.reset();
    search_.reset();
    library_.reset();
    folders_ = folders;
}

// Read at the first opening and kept; while there is none, each opening looks again, so a
// library installed after the chooser said how to get it is found without a restart.
void frmTemplate::readLibrary()
{
    if (library_ && library_->found())
        return;
    model_.reset();
    search_.reset();
    library_ = readTemplateLibrary(folders_.value_or(standardTemplateFolders()));
    refuseUnusableSheets(*library_);
    search_ = std::make_unique<TemplateSearch>(library_->templates);
    model_ = std::make_unique<TemplateListModel>(library_->templates);
}

void frmTemplate::createControls(QWidget* window)
{
    readLibrary();
    createSearchRow(window);
    createListAndDrawing(window);
    createNotesAndButtons(window);
}

void frmTemplate::createSearchRow(QWidget* window)
{
    auto* caption = new tk::Label(*this, window, QStringLiteral("検索："), tk::align::Right);
    caption->Move(120, 150, 600, 255);
    txtSearch_ = new tk::TextBox(*this, window);
    txtSearch_->Move(720, 120, 3600, 300);
    txtSearch_->Change = [this] { search(); };
    auto* hint = new tk::Label(*this, window, QStringLiteral("メーカー・品番・説明、または寸法（例 86x55）"));
    hint->Move(4440, 150, 6840, 255);
}

void frmTemplate::createListAndDrawing(QWidget* window)
{
    lstTemplates_ = new tk::ListView(*this, window);
    lstTemplates_->Move(120, 540, 7620, 4920);
    lstTemplates_->setModel(model_.get());
    lstTemplates_->setColumnWidths({1300, 1500, 1650, 1100, 900});
    // The search field keeps the focus, so typing always searches.
    lstTemplates_->view().setFocusPolicy(Qt::NoFocus);
    lstTemplates_->RowChange = [this] { currentChanged(); };
    lstTemplates_->DblClick = [this] { choose(); };

    picSheet_ = new tk::PictureBox(*this, window);
    picSheet_->Move(7860, 540, 3420, 4440);
    picSheet_->Paint = [this](QPainter& painter, const QRectF& area) {
        if (const LabelTemplate* label = currentTemplate())
            drawTemplateSheet(painter, area, *label);
    };
    lblPaper_ = new tk::Label(*this, window, QString(), tk::align::Center);
    lblPaper_->Move(7860, 5040, 3420, 495);
    lblPaper_->setWordWrap(true);
}

void frmTemplate::createNotesAndButtons(QWidget* window)
{
    lblCorner_ = new tk::Label(
        *this, window, QStringLiteral("テンプレートの余白は用紙の角から測り、台紙の余白は印刷できる範囲の角から測ります。"));
    lblCorner_->Move(120, 5640, 11160, 255);
    lblStatus_ = new tk::Label(*this, window, QString());
    lblStatus_->Move(120, 5940, 11160, 495);
    lblStatus_->setWordWrap(true);

    // The buttons take no focus, so typing always goes to the search.
    cmdQuit_ = new tk::CommandButton(*this, window, QStringLiteral("Esc 中 止"));
    cmdQuit_->widget()->setFocusPolicy(Qt::NoFocus);
    cmdQuit_->Move(120, 6600, 1215, 375);
    cmdQuit_->Click = [this] { Unload(); };
    cmdChoose_ = new tk::CommandButton(*this, window, QStringLiteral("Enter 選 択"));
    cmdChoose_->Move(10065, 6600, 1215, 375);
    cmdChoose_->widget()->setFocusPolicy(Qt::NoFocus);
    cmdChoose_->Click = [this] { choose(); };
}

void frmTemplate::Form_Load()
{
    centreOnScreen();
    lblStatus_->setCaption(statusText());
    search();
    KeyPreview = true;
    Show();
    txtSearch_->SetFocus();
}

QString frmTemplate::statusText() const
{
    const TemplateCounts& counts = library_->counts;
    if (!library_->found())
        return QStringLiteral("ラベルのテンプレート集が見つかりません。端末で sudo apt install glabels-data "
                              "を実行すると、各社のラベル用紙から選べるようになります。");
    return QStringLiteral("%1 件から選べます（ほかに、この台紙の形に合わないもの %2 件）。")
        .arg(counts.usable)
        .arg(counts.unusable);
}

void frmTemplate::search()
{
    model_->showFound(search_->find(txtSearch_->Text()));
    lstTemplates_->setListIndex(0);
    currentChanged();
}

const LabelTemplate* frmTemplate::currentTemplate() const
{
    // The list goes with the window.
    if (!isLoaded() || !model_)
        return nullptr;
    return model_->templateAt(lstTemplates_->ListIndex());
}

void frmTemplate::currentChanged()
{
    const LabelTemplate* label = currentTemplate();
    lblPaper_->setCaption(label ? paperSizeCaption(*label) : QString());
    picSheet_->Refresh();
}

void frmTemplate::moveBy(int rows)
{
    const int count = lstTemplates_->ListCount();
    if (count == 0)
        return;
    lstTemplates_->setListIndex(std::clamp(lstTemplates_->ListIndex() + rows, 0, count - 1));
}

void frmTemplate::Form_KeyDown(int& keyCode, int /*shift*/)
{
    switch (keyCode) {
    case tk::key::Up: moveBy(-1); break;
    case tk::key::Down: moveBy(1); break;
    case tk::key::PageUp: moveBy(-kPageRows); break;
    case tk::key::PageDown: moveBy(kPageRows); break;
    case tk::key::Enter: choose(); break;
    case tk::key::Esc: Unload(); break;
    default: return;
    }
    keyCode = 0;
}

void frmTemplate::choose()
{
    const LabelTemplate* label = currentTemplate();
    if (!label || !label->usable()) {
        ui().Beep();
        return;
    }
    const LabelTemplate chosen = *label;
    Unload();
    if (Chosen)
        Chosen(chosen);
}
