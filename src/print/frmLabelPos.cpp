#include "print/frmLabelPos.h"

#include "startup/App.h"

frmLabelPos::frmLabelPos(App& app) : tk::Form(app.ui, QStringLiteral("印字位置"), 2175, 5040), app_(app) {}

void frmLabelPos::createControls(QWidget* /*window*/) {}
