#include "print/queues/PrinterSetupDialog.h"

#include <QDialogButtonBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrintEngine>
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

// What the setup may change on the printer: the dialog writes some of it while the user is
// still choosing, so a cancel puts it back.
class PrinterSettings {
public:
    explicit PrinterSettings(const QPrinter& printer)
        : name_(printer.printerName()), layout_(printer.pageLayout()), duplex_(printer.duplex()),
          colour_(printer.colorMode()), copies_(printer.copyCount()), driverOptions_(driverOptions(printer))
    {
    }

    void restore(QPrinter& printer) const
    {
        if (printer.printerName() != name_)
            printer.setPrinterName(name_);
        printer.setPageLayout(layout_);
        printer.setDuplex(duplex_);
        printer.setColorMode(colour_);
        printer.setCopyCount(copies_);
        if (QPrintEngine* engine = printer.printEngine())
            engine->setProperty(DriverOptionsKey, driverOptions_);
    }

private:
    // The driver's own options (tray, resolution) the dialog stores on the printer.
    static constexpr auto DriverOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

    static QVariant driverOptions(const QPrinter& printer)
    {
        QPrintEngine* engine = printer.printEngine();
        return engine ? engine->property(DriverOptionsKey) : QVariant();
    }

    QString name_;
    QPageLayout layout_;
    QPrinter::DuplexMode duplex_;
    QPrinter::ColorMode colour_;
    int copies_;
    QVariant driverOptions_;
};

}  // namespace

bool runPrinterSetupDialog(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    // Printing to a file would write a PDF of its own in the current folder, beside the
    // program's own PDFs; the list offers the print queues only. Page ranges and copies of
    // a one-page document mean nothing.
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    relabelAcceptButton(dialog);
    const PrinterSettings before(printer);
    if (dialog.exec() != QDialog::Accepted) {
        before.restore(printer);
        return false;
    }
    return !QPrinterInfo::printerInfo(printer.printerName()).isNull();
}
