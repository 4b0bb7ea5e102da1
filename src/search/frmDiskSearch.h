#pragma once

#include "catalogue/DiskCatalogue.h"
#include "mainwin/tk/Form.h"

#include <QPointer>

class App;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "ディスク検索": finds which catalogued disk holds a name as the user types, shows a
// disk's whole list, puts it back on the main window to print it again, or deletes it
// from the catalogue. An empty search lists every disk.
class frmDiskSearch : public tk::Form {
    Q_OBJECT
public:
    explicit frmDiskSearch(App& app);

    QLineEdit& searchField();
    QTreeWidget& results();
    QListWidget& diskLines();
    // Which disk is shown below the results, and whether its list is as printed or as scanned.
    QLabel& diskTitle();
    QPushButton& cmdLoad();
    QPushButton& cmdDelete();
    QLabel& sizeLabel();

    // The text the results answer, as the field holds it.
    void search(const QString& text);
    // Shows the disk of a result in the list below the results.
    void showDisk(int64_t id);

protected:
    void createControls(QWidget* window) override;
    void Form_Load() override;

private:
    void createResults(QWidget* window);
    void fillResults(const QList<SearchHit>& hits);
    void showSize();
    void result_Activated(QTreeWidgetItem* item);
    void cmdLoad_Click();
    void cmdDelete_Click();

    App& app_;
    int64_t shownDisk_ = 0;
    std::optional<DiskRecord> shown_;
    QPointer<QLineEdit> searchField_;
    QPointer<QTreeWidget> results_;
    QPointer<QLabel> diskTitle_;
    QPointer<QListWidget> diskLines_;
    QPointer<QPushButton> cmdLoad_, cmdDelete_;
    QPointer<QLabel> sizeLabel_;
};
