#pragma once

#include "print/PrintQueueAccess.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

// The print system through Qt Print Support and libcups: the print-queue module's side.
class PrintQueuePrinter : public PrintQueueAccess {
public:
    QPrinter& printer() override;
    QString printerName() override;
    bool anyQueue() override;
    QString followDefaultQueue(const QString& knownDefault) override;
    bool setUp(QWidget* over) override;
    std::optional<JobPage> jobPage(int orientation) override;
    int submit(const QString& pdfPath, const QString& jobName) override;
    std::optional<JobStatus> jobStatus(int job) override;
    bool serverAnswers() override;
    PrintPage page(int orientation) override;

private:
    // Points the printer at the queue, on its default paper; nothing for no queue.
    void pointAt(const QPrinterInfo& queue);

    // Made at its first use: a printer asks the print system for its queues.
    std::unique_ptr<QPrinter> printer_;
    // The default queue followed that the system no longer has: it takes no jobs.
    QString gone_;
};
