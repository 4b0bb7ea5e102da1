#include "catalogue/window/frmDiskSearch.h"

#include "base/Platform.h"
#include "catalogue/CatalogueWorker.h"
#include "catalogue/SearchText.h"
#include "catalogue/window/frmDiskSearchMarks.h"
#include "filelist/ScanRecord.h"
#include "print/frmLabelPos.h"
#include "startup/App.h"
#include "windows/AppWindows.h"

#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Enough to see where a name is; a narrower search shows the rest.
constexpr int ShownHits = 200;
constexpr int DiskRole = Qt::UserRole;

// Empty for a time that never was, a disk never printed.
QString dateText(const QDateTime& time)
{
    return time.isValid() ? time.toString(QStringLiteral("yyyy/MM/dd HH:mm")) : QString();
}

// What "リストに読込" puts on the main window, and which list it is.
QString shownListText(const DiskRecord& disk)
{
    if (disk.lastPrint)
        return QStringLiteral("%1  (%2 に印刷したリスト)").arg(disk.shownTitle(), dateText(disk.lastPrint->printed));
    return QStringLiteral("%1  (%2 に読込んだリスト)").arg(disk.title, dateText(disk.scanned));
}

// The lines of the list that would be loaded: the cells as printed, up to the last one
// filled, else the lines as scanned.
QStringList shownLines(const DiskRecord& disk)
{
    if (!disk.lastPrint)
        return disk.lines.texts().toStringList();
    QStringList lines = disk.lastPrint->cells.mid(1);
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString sizeText(int64_t bytes)
{
    return QStringLiteral("目録の大きさ: %1 KB").arg(QString::number((bytes + 1023) / 1024));
}

}  // namespace

frmDiskSearch::frmDiskSearch(App& app) : tk::Form(app.ui, QStringLiteral("ディスク検索"), 12600, 7200), app_(app) {}

QLineEdit& frmDiskSearch::searchField() { return loadedControl(searchField_); }
QTreeWidget& frmDiskSearch::results() { return loadedControl(results_); }
QListWidget& frmDiskSearch::diskLines() { return loadedControl(diskLines_); }
QLabel& frmDiskSearch::diskTitle() { return loadedControl(diskTitle_); }
QPushButton& frmDiskSearch::cmdLoad() { return loadedControl(cmdLoad_); }
QPushButton& frmDiskSearch::cmdDelete() { return loadedControl(cmdDelete_); }
QPushButton& frmDiskSearch::cmdBatch() { return loadedControl(cmdBatch_); }
QLabel& frmDiskSearch::sizeLabel() { return loadedControl(sizeLabel_); }
QLabel& frmDiskSearch::countLabel() { return loadedControl(countLabel_); }

void frmDiskSearch::createControls(QWidget* window)
{
    auto* layout = new QVBoxLayout(window);
    auto* fieldRow = new QHBoxLayout;
    fieldRow->addWidget(new QLabel(QStringLiteral("検索"), window));
    searchField_ = new QLineEdit(window);
    fieldRow->addWidget(searchField_);
    layout->addLayout(fieldRow);
    createResults(window);
    layout->addWidget(results_, 3);
    diskTitle_ = new QLabel(window);
    layout->addWidget(diskTitle_);
    diskLines_ = new QListWidget(window);
    layout->addWidget(diskLines_, 2);
    auto* buttons = new QHBoxLayout;
    cmdLoad_ = new QPushButton(QStringLiteral("リストに読込"), window);
    cmdDelete_ = new QPushButton(QStringLiteral("削除"), window);
    cmdBatch_ = new QPushButton(QStringLiteral("まとめて印刷"), window);
    sizeLabel_ = new QLabel(window);
    countLabel_ = new QLabel(window);
    buttons->addWidget(cmdLoad_);
    buttons->addWidget(cmdDelete_);
    buttons->addWidget(cmdBatch_);
    buttons->addStretch();
    buttons->addWidget(countLabel_);
    buttons->addSpacing(16);
    buttons->addWidget(sizeLabel_);
    layout->addLayout(buttons);
    marks_ = new MatchMarks(window);
    results_->setItemDelegate(marks_);
    diskLines_->setItemDelegate(marks_);
    createKeys(window);

    connect(searchField_, &QLineEdit::textChanged, this, [this](const QString& text) { search(text); });
    // Enter in the field opens the first result, as the list would.
    connect(searchField_, &QLineEdit::returnPressed, this, [this] {
        if (results_->topLevelItemCount() > 0)
            result_Activated(results_->topLevelItem(0));
    });
    connect(results_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { result_Activated(item); });
    connect(cmdLoad_, &QPushButton::clicked, this, [this] { cmdLoad_Click(); });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdBatch_, &QPushButton::clicked, this, [this] { cmdBatch_Click(); });
}

void frmDiskSearch::createResults(QWidget* window)
{
    results_ = new QTreeWidget(window);
    results_->setHeaderLabels({QStringLiteral("ディスク"), QStringLiteral("読込日"), QStringLiteral("一致した行"),
                               QStringLiteral("親フォルダ"), QStringLiteral("ドライブ"), QStringLiteral("ラベル"),
                               QStringLiteral("行数"), QStringLiteral("最終印刷")});
    results_->setRootIsDecorated(false);
    // Ctrl and Shift clicks and Ctrl+A select several disks, to print them together.
    results_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    results_->setAllColumnsShowFocus(true);
    results_->setUniformRowHeights(true);
    QHeaderView* header = results_->header();
    header->setSectionResizeMode(QHeaderView::Interactive);
    // The last column is sized to its dates as well, not to what room is left.
    header->setStretchLastSection(false);
    // Dates, drives and counts are always shown whole.
    for (const int column : {ScannedColumn, DriveColumn, LinesColumn, PrintedColumn})
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    results_->setColumnWidth(TitleColumn, 170);
    results_->setColumnWidth(LineColumn, 140);
    results_->setColumnWidth(ParentColumn, 80);
    results_->setColumnWidth(LabelColumn, 70);
    // A click on a header sorts by its column; until then the results stand as found.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    results_->setSortingEnabled(true);
}

void frmDiskSearch::createKeys(QWidget* window)
{
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    connect(close, &QShortcut::activated, this, [this] { Unload(); });
    // On the results only: in the field Delete deletes a character.
    auto* remove = new QShortcut(QKeySequence(Qt::Key_Delete), results_);
    remove->setContext(Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, [this] { cmdDelete_Click(); });
}

void frmDiskSearch::Form_Load()
{
    centreOnScreen();
    shownDisk_ = 0;
    shown_.reset();
    removedSome_ = false;
    search(QString());
    searchField_->setFocus();
}

// Closing is the quiet moment after deletions: the catalogue gives their room back then.
void frmDiskSearch::Form_Unload()
{
    if (removedSome_)
        app_.compactCatalogue();
    removedSome_ = false;
}

void frmDiskSearch::search(const QString& text)
{
    const QStringList words = searchWords(text);
    QList<SearchHit> hits;
    int disks = 0;
    app_.useCatalogue([&](DiskCatalogue& catalogue) {
        disks = catalogue.diskCount();
        if (!words.isEmpty()) {
            hits = catalogue.search(text, ShownHits);
            return;
        }
        for (const DiskSummary& disk : catalogue.disks()) {
            hits.append({.disk = disk.id, .title = disk.title, .scanned = disk.scanned, .line = {}, .parent = {},
                         .damaged = disk.damaged, .drive = disk.drive, .label = disk.label,
                         .lineCount = disk.lineCount, .printed = disk.printed});
        }
    });
    marks_->setWords(words);
    fillResults(hits);
    showCounts(disks, hits.size(), !words.isEmpty());
    showSize();
}

void frmDiskSearch::fillResults(const QList<SearchHit>& hits)
{
    // Sorted once when filled, not at each row.
    results_->setSortingEnabled(false);
    results_->clear();
    for (const SearchHit& hit : hits) {
        auto* item = new QTreeWidgetItem(results_, {hit.title, dateText(hit.scanned), hit.line, hit.parent, hit.drive,
                                                    hit.label, QString(), dateText(hit.printed)});
        item->setData(TitleColumn, DiskRole, QVariant::fromValue<qlonglong>(hit.disk));
        // A number, so that the column sorts by its value.
        item->setData(LinesColumn, Qt::DisplayRole, hit.lineCount);
        item->setTextAlignment(LinesColumn, Qt::AlignRight | Qt::AlignVCenter);
    }
    results_->setSortingEnabled(true);
    if (results_->topLevelItemCount() > 0)
        results_->setCurrentItem(results_->topLevelItem(0));
}

void frmDiskSearch::showCounts(int disks, qsizetype hits, bool searched)
{
    QString text = QStringLiteral("ディスク %1 枚").arg(disks);
    if (searched)
        text += QStringLiteral("  一致 %1 件%2").arg(hits).arg(hits >= ShownHits ? QStringLiteral("以上") : QString());
    countLabel_->setText(text);
}

void frmDiskSearch::showSize()
{
    int64_t bytes = 0;
    app_.useCatalogue([&](DiskCatalogue& catalogue) { bytes = catalogue.sizeBytes(); });
    sizeLabel_->setText(sizeText(bytes));
}

void frmDiskSearch::result_Activated(QTreeWidgetItem* item)
{
    if (item)
        showDisk(item->data(0, DiskRole).toLongLong());
}

void frmDiskSearch::showDisk(int64_t id)
{
    Load();
    shown_.reset();
    app_.useCatalogue([&](DiskCatalogue& catalogue) { shown_ = catalogue.disk(id); });
    // An entry whose list cannot be read is no empty disk to show or load.
    if (shown_ && shown_->damaged) {
        ui().MsgBox(damagedEntryText(shown_->title), mb::Exclamation);
        shown_.reset();
    }
    shownDisk_ = shown_ ? id : 0;
    diskLines_->clear();
    diskTitle_->setText(shown_ ? shownListText(*shown_) : QString());
    if (!shown_)
        return;
    diskLines_->addItems(shownLines(*shown_));
    diskLines_->setFocus();
}

bool frmDiskSearch::showSelected()
{
    const QTreeWidgetItem* item = results_->currentItem();
    if (item && item->isSelected()) {
        const int64_t id = item->data(TitleColumn, DiskRole).toLongLong();
        if (id != shownDisk_ || !shown_)
            showDisk(id);
    }
    return shown_.has_value();
}

void frmDiskSearch::cmdLoad_Click()
{
    if (!showSelected())
        return;
    loadRecordedList(app_, windowsOf(app_).scanView(), shownDisk_, *shown_);
    Unload();
}

QList<int64_t> frmDiskSearch::selectedDisks() const
{
    QList<int64_t> disks;
    QSet<int64_t> seen;
    for (int i = 0; i < results_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = results_->topLevelItem(i);
        const int64_t id = item->data(TitleColumn, DiskRole).toLongLong();
        if (item->isSelected() && !seen.contains(id)) {
            seen.insert(id);
            disks.append(id);
        }
    }
    return disks;
}

void frmDiskSearch::cmdBatch_Click()
{
    const QList<int64_t> disks = selectedDisks();
    if (disks.isEmpty())
        return;
    windowsOf(app_).labelPos().showForLists(disks, [this] { showLastPrints(); });
}

// Once several disks are printed together, the rows shown tell their new last print.
void frmDiskSearch::showLastPrints()
{
    if (!isLoaded())
        return;
    QHash<int64_t, QDateTime> printed;
    app_.useCatalogue([&](DiskCatalogue& catalogue) {
        for (const DiskSummary& disk : catalogue.disks())
            printed.insert(disk.id, disk.printed);
    });
    for (int row = 0; row < results_->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = results_->topLevelItem(row);
        const auto found = printed.constFind(item->data(TitleColumn, DiskRole).toLongLong());
        if (found != printed.constEnd())
            item->setText(PrintedColumn, dateText(*found));
    }
}

void frmDiskSearch::cmdDelete_Click()
{
    // Several disks selected are asked for once, all together.
    if (const QList<int64_t> disks = selectedDisks(); disks.size() > 1) {
        const QString question = QStringLiteral("選択した %1 枚のディスクを目録から削除しますか?").arg(disks.size());
        if (ui().MsgBox(question, mb::YesNo, QStringLiteral("削除確認")) == mb::Yes)
            removeDisks(disks);
        return;
    }
    if (!showSelected())
        return;
    const QString question = QStringLiteral("「%1」を目録から削除しますか?").arg(shown_->shownTitle());
    if (ui().MsgBox(question, mb::YesNo, QStringLiteral("削除確認")) != mb::Yes)
        return;
    const int64_t id = shownDisk_;
    // A list of the disk still on the main window keeps its entry: printed, it makes the
    // entry again, as the print of a disk removed by another program does.
    removeDisks({id});
}

void frmDiskSearch::removeDisks(const QList<int64_t>& disks)
{
    app_.useCatalogue([&disks](DiskCatalogue& catalogue) {
        for (const int64_t id : disks)
            catalogue.removeDisk(id);
    });
    removedSome_ = true;
    shown_.reset();
    shownDisk_ = 0;
    diskLines_->clear();
    diskTitle_->clear();
    search(searchField_->text());
}
