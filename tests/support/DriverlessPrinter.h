#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// An IPP Everywhere printer on this machine: ippeveprinter from cups-ipp-utils, started by
// the test and stopped by its process id, keeping every document it receives. It announces
// itself on the DNS-SD of the test run (a private dbus-daemon and avahi-daemon, started
// once before the print queues' tests), without which it does not start.
class DriverlessPrinter {
public:
    // formats: the document formats it takes, "application/pdf,image/pwg-raster" or
    // "image/pwg-raster" for a printer that takes raster pages only.
    DriverlessPrinter(const QString& name, const QString& formats);
    ~DriverlessPrinter();
    DriverlessPrinter(const DriverlessPrinter&) = delete;
    DriverlessPrinter& operator=(const DriverlessPrinter&) = delete;

    // Empty when the printer runs; otherwise why it cannot run here.
    QString unavailable() const { return unavailable_; }
    QString uri() const;
    // The documents received, oldest first.
    QStringList receivedDocuments() const;
    // Waits until there are that many; false when they do not come.
    bool waitForDocuments(qsizetype count) const;

private:
    bool waitUntilListening();

    QTemporaryDir folder_;
    QProcess process_;
    int port_ = 0;
    QString unavailable_;
};
