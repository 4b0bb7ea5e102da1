#include "filelist/Form2.h"

#include "startup/App.h"

Form2::Form2(App& app) : tk::Form(app.ui, QStringLiteral("クリア範囲指定"), 3630, 1500), app_(app) {}

void Form2::createControls(QWidget* /*window*/) {}
