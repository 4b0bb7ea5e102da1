#pragma once

#include "mainwin/tk/Form.h"
#include "templates/PaperFilter.h"
#include "templates/TemplateLibrary.h"
#include "templates/TemplateSearch.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class App;
class TemplateListModel;
namespace tk {
class ComboBox;
class CommandButton;
class Label;
class ListView;
class PictureBox;
class TextBox;
}

// "用紙テンプレート": finds a label product of the template library by brand, part,
// description or size on the chosen paper (A4 at first), says how many it found or the
// nearest sizes when none, shows its sheet to scale, and hands the chosen one to the paper
// settings dialog. Typing searches, Up and Down move, Enter chooses, Esc leaves.
class frmTemplate : public tk::Form {
    Q_OBJECT
public:
    explicit frmTemplate(App& app);
    ~frmTemplate() override;

    // The folders the library is read from, at the next opening; the standard ones unless
    // set.
    void setFolders(const QStringList& folders);

    // The controls, loading the window first.
    tk::TextBox& txtSearch();
    tk::ComboBox& cboPaper();
    tk::ListView& lstTemplates();
    tk::PictureBox& picSheet();
    tk::Label& lblStatus();
    // Under the drawing: the paper, or why the current product cannot be used.
    tk::Label& lblPaper();
    tk::Label& lblCorner();
    tk::CommandButton& cmdChoose();
    tk::CommandButton& cmdQuit();

    // The template of the current row; nullptr when there is none.
    const LabelTemplate* currentTemplate() const;

    // Runs with the chosen template, which is always usable, before the window closes.
    std::function<void(const LabelTemplate&)> Chosen;

protected:
    void createControls(QWidget* window) override;
    void Form_Load() override;
    void Form_KeyDown(int& keyCode, int shift) override;

private:
    void createSearchRow(QWidget* window);
    void createPaperChoice(QWidget* window);
    void widenColumns();
    void paperChosen();
    void createListAndDrawing(QWidget* window);
    void createNotesAndButtons(QWidget* window);
    void readLibrary();
    void search();
    void moveBy(int rows);
    void currentChanged();
    void choose();
    QString statusText(const std::vector<int>& found) const;
    QString nothingFoundText() const;
    std::vector<int> onChosenPaper(const std::vector<int>& found) const;

    App& app_;
    std::optional<QStringList> folders_;
    std::optional<TemplateLibrary> library_;
    std::unique_ptr<TemplateSearch> search_;
    std::unique_ptr<TemplateListModel> model_;
    PaperChoice paper_ = PaperChoice::A4;
    QPointer<tk::TextBox> txtSearch_;
    QPointer<tk::ComboBox> cboPaper_;
    QPointer<tk::ListView> lstTemplates_;
    QPointer<tk::PictureBox> picSheet_;
    QPointer<tk::Label> lblPaper_;
    QPointer<tk::Label> lblCorner_;
    QPointer<tk::Label> lblStatus_;
    QPointer<tk::CommandButton> cmdChoose_;
    QPointer<tk::CommandButton> cmdQuit_;
};
