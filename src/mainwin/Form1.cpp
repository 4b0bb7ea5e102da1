#include "mainwin/Form1.h"

#include "startup/App.h"

Form1::Form1(App& app) : tk::Form(app.ui, QStringLiteral("ミルテナプリント"), 11730, 8175), app_(app) {}

void Form1::createControls(QWidget* /*window*/) {}

QString Form1::cellText(int) const { return {}; }
QString Form1::usageText() const { return {}; }
