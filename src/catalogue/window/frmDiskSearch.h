#pragma once

#include "catalogue/DiskCatalogue.h"
#include "mainwin/tk/Form.h"

#include <QPointer>

class App;
class MatchMarks;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "ディスク検索": finds which catalogued disk holds a name as the user types, shows a
// disk's whole list, puts it back on the main window to print it again, or deletes it
// from the catalogue; several disks selected print on consecutive labels of one printout.
// An empty search lists every disk.
class frmDiskSearch : public tk::Form {
    Q_OBJECT
public:
    explicit frmDiskSearch(App& app);

    // The columns of the results.
    enum Column { TitleColumn, ScannedColumn, LineColumn, ParentColumn, DriveColumn, LabelColumn, LinesColumn,
                  PrintedColumn };

    QLineEdit& searchField();
    QTreeWidget& results();
    QListWidget& diskLines();
    // Which disk is shown below the results, and whether its list is as printed or as scanned.
    QLabel& diskTitle();
    QPushButton& cmdLoad();
    QPushButton& cmdDelete();
    // "まとめて印刷": the selected disks' lists on consecutive labels of one printout.
    QPushButton& cmdBatch();
    QLabel& sizeLabel();
    // How many disks the catalogue holds and how many results the search found.
    QLabel& countLabel();

    // The text the results answer, as the field holds it.
    void search(const QString& text);
    // Shows the disk of a result in the list below the results.
    void showDisk(int64_t id);
    // The disks of the selected results, each once, in the order the results stand.
    QList<int64_t> selectedDisks() const;

protected:
    void createControls(QWidget* window) override;
    void Form_Load() override;
    void Form_Unload() override;

private:
    void createResults(QWidget* window);
    void createKeys(QWidget* window);
    void fillResults(const QList<SearchHit>& hits);
    void showCounts(int disks, qsizetype hits, bool searched);
    void showSize();
    void result_Activated(QTreeWidgetItem* item);
    // The disk of the selected result is shown, so the buttons act on it; false for none.
    bool showSelected();
    void cmdLoad_Click();
    void cmdDelete_Click();
    void removeDisks(const QList<int64_t>& disks);
    void cmdBatch_Click();
    void showLastPrints();

    App& app_;
    int64_t shownDisk_ = 0;
    std::optional<DiskRecord> shown_;
    bool removedSome_ = false;
    QPointer<QLineEdit> searchField_;
    QPointer<QTreeWidget> results_;
    QPointer<QLabel> diskTitle_;
    QPointer<QListWidget> diskLines_;
    QPointer<QPushButton> cmdLoad_, cmdDelete_, cmdBatch_;
    QPointer<QLabel> sizeLabel_, countLabel_;
    QPointer<MatchMarks> marks_;
};
