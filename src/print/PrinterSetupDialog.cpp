#include "print/PrinterSetupDialog.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

namespace {

// The dialog only sets up: its accept button must not read as if it printed.
void relabelAcceptButton(QPrintDialog& dialog)
{
    for (QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>()) {
        if (QPushButton* accept = buttons->button(QDialogButtonBox::Ok))
            accept->setText(QStringLiteral("OK"));
    }
}

}  // namespace

bool runPrinterSetupDialog(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    // Printing to a file would write a PDF of its own in the current folder, beside the
    // program's own PDFs; the list offers the print queues only. Page ranges and copies of
    // a one-page document mean nothing.
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    relabelAcceptButton(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return !QPrinterInfo::printerInfo(printer.printerName()).isNull();
}
