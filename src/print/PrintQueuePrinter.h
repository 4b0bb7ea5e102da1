#pragma once

#include "print/PrintQueueAccess.h"

#include <QPrinter>
#include <memory>

// The print system through Qt Print Support and libcups: the print-queue module's side.
class PrintQueuePrinter : public PrintQueueAccess {
public:
    QPrinter& printer() override;
    QString printerName() override { return printer().printerName(); }
    bool anyQueue() override;
    QString defaultQueueName() override;
    void followDefaultQueue() override;
    bool setUp(QWidget* over) override;
    std::optional<JobPage> jobPage(int orientation) override;
    bool submit(const QString& pdfPath, const QString& jobName) override;
    PrintPage page(int orientation) override;

private:
    // Made at its first use: a printer asks the print system for its queues.
    std::unique_ptr<QPrinter> printer_;
};
