#include "sheets/frmPaper.h"

#include "startup/App.h"

frmPaper::frmPaper(App& app) : tk::Form(app.ui, QStringLiteral("用紙設定"), 3855, 5025), app_(app) {}

void frmPaper::createControls(QWidget* /*window*/) {}
