#include "sheets/frmTemplate.h"

#include "mainwin/tk/ComboBox.h"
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

#include <QFontMetrics>
#include <QLineEdit>
#include <QTreeView>
#include <algorithm>

namespace {

constexpr int kPageRows = 10;
constexpr int kNearestSizes = 3;
// A column no wider than this, so that the description stays in view.
constexpr int kWidestColumnPixels = 180;
constexpr int kColumnPadding = 18;

QString sizeText(TemplateSearch::Size size)
{
    return singleText(float(size.widthMm)) + QStringLiteral(" × ") + singleText(float(size.heightMm))
        + QStringLiteral(" mm");
}

QString paperSizeCaption(const LabelTemplate& label)
{
    // For a template that cannot be used, the reason takes the place of the paper, which tells the
    // user why choosing it only beeps.
    if (!label.usable())
        return unusableReason(label);
    QString caption = paperText(label);
    // A width of 0 or the id "Other" leaves the size out, and a radius of 0 leaves the corner part
    // out.
    if (label.paperWidthMm > 0 && label.paperId != u"Other")
        caption += QStringLiteral("  ") + singleText(float(label.paperWidthMm)) + QStringLiteral(" × ")
            + singleText(float(label.paperHeightMm)) + QStringLiteral(" mm");
    if (label.cornerRadiusMm > 0)
        caption += QStringLiteral("  角丸 ") + singleText(float(label.cornerRadiusMm)) + QStringLiteral(" mm");
    return caption;
}

}  // namespace

frmTemplate::frmTemplate(App& app) : tk::Form(app.ui, QStringLiteral("用紙テンプレート"), 13500, 7200), app_(app) {}

// The header only declares TemplateListModel; its unique_ptr needs the complete type, known here,
// to delete it.
frmTemplate::~frmTemplate() = default;

tk::TextBox& frmTemplate::txtSearch() { return loadedControl(txtSearch_); }
tk::ComboBox& frmTemplate::cboPaper() { return loadedControl(cboPaper_); }
tk::ListView& frmTemplate::lstTemplates() { return loadedControl(lstTemplates_); }
tk::PictureBox& frmTemplate::picSheet() { return loadedControl(picSheet_); }
tk::Label& frmTemplate::lblStatus() { return loadedControl(lblStatus_); }
tk::Label& frmTemplate::lblPaper() { return loadedControl(lblPaper_); }
tk::Label& frmTemplate::lblCorner() { return loadedControl(lblCorner_); }
tk::CommandButton& frmTemplate::cmdChoose() { return loadedControl(cmdChoose_); }
tk::CommandButton& frmTemplate::cmdQuit() { return loadedControl(cmdQuit_); }

void frmTemplate::setFolders(const QStringList& folders)
{
    // The list shows the library, so it goes first.
    Unload();
    // The model keeps a reference to the library's templates, so it has to go before them. With
    // library_ empty, the next opening reads the new folders.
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
    // This must come first, since createListAndDrawing hands model_ to the list.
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
    createPaperChoice(window);
    auto* hint = new tk::Label(*this, window, QStringLiteral("メーカー・品番・説明、または寸法（例 86.4x50.8）"));
    hint->Move(6900, 150, 6480, 255);
}

void frmTemplate::createPaperChoice(QWidget* window)
{
    auto* caption = new tk::Label(*this, window, QStringLiteral("用紙："), tk::align::Right);
    caption->Move(4380, 150, 600, 255);
    cboPaper_ = new tk::ComboBox(*this, window);
    cboPaper_->Move(4980, 120, 1800, 300);
    // Picked with the mouse; the focus stays in the search, so typing always searches.
    cboPaper_->combo().lineEdit()->setReadOnly(true);
    cboPaper_->combo().setFocusPolicy(Qt::NoFocus);
    cboPaper_->combo().lineEdit()->setFocusPolicy(Qt::NoFocus);
    for (int i = 0; i < kPaperChoiceCount; ++i)
        cboPaper_->AddItem(paperChoiceName(PaperChoice(i)));
    cboPaper_->setText(paperChoiceName(paper_));
    cboPaper_->Click = [this] { paperChosen(); };
}

void frmTemplate::paperChosen()
{
    const int chosen = cboPaper_->ListIndex();
    if (chosen >= 0 && chosen < kPaperChoiceCount)
        paper_ = PaperChoice(chosen);
    cboPaper_->setText(paperChoiceName(paper_));
    search();
    txtSearch_->SetFocus();
}

void frmTemplate::createListAndDrawing(QWidget* window)
{
    lstTemplates_ = new tk::ListView(*this, window);
    lstTemplates_->Move(120, 540, 9720, 4920);
    lstTemplates_->setModel(model_.get());
    widenColumns();
    // The search field keeps the focus, so typing always searches.
    lstTemplates_->view().setFocusPolicy(Qt::NoFocus);
    lstTemplates_->RowChange = [this] { currentChanged(); };
    lstTemplates_->DblClick = [this] { choose(); };

    picSheet_ = new tk::PictureBox(*this, window);
    picSheet_->Move(9960, 540, 3420, 4440);
    picSheet_->Paint = [this](QPainter& painter, const QRectF& area) {
        if (const LabelTemplate* label = currentTemplate())
            drawTemplateSheet(painter, area, *label);
    };
    lblPaper_ = new tk::Label(*this, window, QString(), tk::align::Center);
    lblPaper_->Move(9960, 5040, 3420, 495);
    lblPaper_->setWordWrap(true);
}

// Each column as wide as its widest text in the whole library, so that no name or size is
// cut whatever the search finds.
void frmTemplate::widenColumns()
{
    QTreeView& view = lstTemplates_->view();
    const QFontMetrics metrics(view.font());
    for (int column = 0; column < TemplateListModel::Description; ++column) {
        int widest = metrics.horizontalAdvance(model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        for (const LabelTemplate& label : library_->templates)
            widest = std::max(widest, metrics.horizontalAdvance(columnText(label, TemplateListModel::Column(column))));
        view.setColumnWidth(column, std::min(widest + kColumnPadding, kWidestColumnPixels));
    }
}

void frmTemplate::createNotesAndButtons(QWidget* window)
{
    lblCorner_ = new tk::Label(
        *this, window, QStringLiteral("テンプレートの余白は用紙の角から測り、台紙の余白は印刷できる範囲の角から測ります。"));
    lblCorner_->Move(120, 5640, 13260, 255);
    lblStatus_ = new tk::Label(*this, window, QString());
    lblStatus_->Move(120, 5940, 13260, 495);
    lblStatus_->setWordWrap(true);

    // The buttons take no focus, so typing always goes to the search.
    cmdQuit_ = new tk::CommandButton(*this, window, QStringLiteral("Esc 中 止"));
    cmdQuit_->widget()->setFocusPolicy(Qt::NoFocus);
    cmdQuit_->Move(120, 6600, 1215, 375);
    cmdQuit_->Click = [this] { Unload(); };
    cmdChoose_ = new tk::CommandButton(*this, window, QStringLiteral("Enter 選 択"));
    cmdChoose_->Move(12165, 6600, 1215, 375);
    cmdChoose_->widget()->setFocusPolicy(Qt::NoFocus);
    cmdChoose_->Click = [this] { choose(); };
}

void frmTemplate::Form_Load()
{
    centreOnScreen();
    search();
    KeyPreview = true;
    Show();
    txtSearch_->SetFocus();
}

QString frmTemplate::statusText(const std::vector<int>& found) const
{
    if (!library_->found())
        return QStringLiteral("ラベルのテンプレート集が見つかりません。端末で sudo apt install glabels-data "
                              "を実行すると、各社のラベル用紙から選べるようになります。");
    if (found.empty())
        return nothingFoundText();
    const auto greyed = std::count_if(found.begin(), found.end(), [this](int i) {
        return !library_->templates[size_t(i)].usable();
    });
    QString text = QStringLiteral("%1 件").arg(found.size());
    if (greyed > 0)
        text += QStringLiteral("（灰色の %1 件はこの台紙に使えません）").arg(greyed);
    return text;
}

// Nothing found: for a size, the nearest sizes that can be taken on the chosen paper.
QString frmTemplate::nothingFoundText() const
{
    QString text = QStringLiteral("該当なし");
    const std::optional<TemplateSearch::Size> size = TemplateSearch::sizeOf(txtSearch_->Text());
    if (!size)
        return text;
    std::vector<int> usable;
    for (int i = 0; i < int(library_->templates.size()); ++i) {
        if (library_->templates[size_t(i)].usable())
            usable.push_back(i);
    }
    QStringList nearest;
    for (const TemplateSearch::Size near : search_->nearestSizes(*size, onChosenPaper(usable), kNearestSizes))
        nearest << sizeText(near);
    if (!nearest.isEmpty())
        text += QStringLiteral("。近い寸法：") + nearest.join(QStringLiteral("、"));
    return text;
}

std::vector<int> frmTemplate::onChosenPaper(const std::vector<int>& found) const
{
    std::vector<int> kept;
    for (const int i : found) {
        if (onPaper(library_->templates[size_t(i)], paper_))
            kept.push_back(i);
    }
    return kept;
}

void frmTemplate::search()
{
    const std::vector<int> found = onChosenPaper(search_->find(txtSearch_->Text()));
    lblStatus_->setCaption(statusText(found));
    model_->showFound(found);
    lstTemplates_->setListIndex(0);
    currentChanged();
}

const LabelTemplate* frmTemplate::currentTemplate() const
{
    // The list goes with the window.
    if (!isLoaded() || !model_)
        return nullptr;
    // An empty search result needs no test of its own, because templateAt gives nullptr for a row
    // outside the found ones.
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
    // Movement stops at the ends: PageDown from row 25 of 30 asks for 35 and gets 29. An empty
    // list has to be turned away above, since std::clamp requires a lower bound no greater than
    // the upper, and here they would be 0 and -1.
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
    // Only the keys handled above are swallowed. The others return untouched and go on to the
    // search field.
    keyCode = 0;
}

void frmTemplate::choose()
{
    const LabelTemplate* label = currentTemplate();
    // An unusable template can be looked at but not chosen: the window stays open for another
    // choice.
    if (!label || !label->usable()) {
        ui().Beep();
        return;
    }
    // Copied because the pointer leads into library_, while the receiver runs only after this
    // window has closed. The paper dialog can then show itself with the chooser already gone.
    const LabelTemplate chosen = *label;
    Unload();
    if (Chosen)
        Chosen(chosen);
}
