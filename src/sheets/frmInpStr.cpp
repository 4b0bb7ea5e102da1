#include "sheets/frmInpStr.h"

#include "startup/App.h"

frmInpStr::frmInpStr(App& app) : tk::Form(app.ui, QStringLiteral("設定ファイル名入力"), 4230, 1725), app_(app) {}

void frmInpStr::createControls(QWidget* /*window*/) {}
