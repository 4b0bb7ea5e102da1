#pragma once

#include "sheets/record/MntPara.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

class ListCells;
class PrintSurface;

// What a layout reads when it runs; the caller builds it at the moment of printing.
struct LayoutContext {
    PrintSurface& surface;
    const ListCells& cells;
    QString PrnFont;
    int PrnPos = 0;
    int64_t DiskAll = 0;
    MntPara mntPara;
    // Columns of the position dialog's grid, which the label position counts across.
    int columns = 2;
    QDateTime now;
    // Shows an OK-only message.
    std::function<void(const QString&)> showMessage;
    std::function<void()> closePaperDialog;
    // Told whether the printed document was delivered, when it ends.
    std::function<void(bool delivered)> documentEnded;
};
