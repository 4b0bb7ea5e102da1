#pragma once

#include <QString>

// Each draws its picture(s) into the folder and says on stderr what failed; true when all
// were written.

// docs/main-window.png: the main window as it stands after a scan.
bool drawMainWindow(const QString& folder);
// docs/dialogs.png: the paper and position dialogs side by side, as F9 opens them.
bool drawDialogs(const QString& folder);
// docs/template-chooser.png: the template chooser over the installed library, searching.
bool drawTemplateChooser(const QString& folder);
// docs/label.png, mo-case.png, cd-case.png: the three printouts, and test-page.png, the
// position correction's test page, from their PDFs.
bool drawPrintouts(const QString& folder);
