#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <sys/types.h>
#include <vector>

// Points the print clients of this process at a socket where no print server listens, so
// tests of the no-printer PDF see no printer whatever this machine has installed.
void reachNoPrintServer();

// A private CUPS server for one test: cupsd in the foreground from a configuration in a
// temporary folder, on a Unix socket there, with its own spool, cache, state and logs,
// `file:` queues writing into the folder, and every received document kept. Clients of
// this process reach it through CUPS_SERVER. Stopped by its own process id.
class PrintServer {
public:
    PrintServer();
    ~PrintServer();
    PrintServer(const PrintServer&) = delete;
    PrintServer& operator=(const PrintServer&) = delete;

    // Points this process's print clients at the server again, after reachNoPrintServer.
    void reach();

    // Empty when the server runs; otherwise why it cannot run here.
    QString unavailable() const { return unavailable_; }

    // A queue with one of the test PPDs ("FullPage" or "Margins"); extra lpadmin options
    // such as "-o PageSize=Letter". False, with the tool's output in lastError, on failure.
    bool addQueue(const QString& name, const QString& ppd, const QStringList& extra = {});
    // A driverless queue on an IPP Everywhere printer, its driver made from what the printer
    // reports (lpadmin -m everywhere); extra lpadmin options such as "-o PageSize=A4".
    bool addDriverlessQueue(const QString& name, const QString& printerUri, const QStringList& extra = {});
    // Points a queue at another device, its driver kept.
    bool setDevice(const QString& name, const QString& deviceUri);
    // The same on a device of its own, such as one that fails.
    bool addQueueOn(const QString& name, const QString& ppd, const QString& deviceUri);
    bool setDefault(const QString& name);
    bool reject(const QString& name);
    // Stops printing; the queue still accepts jobs and holds them.
    bool stop(const QString& name);
    bool remove(const QString& name);
    // Stops the server while this process's clients still look for it where it was.
    void halt();

    struct Job {
        int id;
        QString queue;
        QString name;
    };
    // Every job the server has taken, finished ones included.
    std::vector<Job> jobs() const;
    // The values of one attribute of a job as the server keeps it, joined by ",".
    QString jobAttribute(int job, const char* name) const;
    // The documents the queues received, as the program submitted them, by job order.
    QStringList receivedDocuments() const;

    QString lastError;

private:
    bool run(const QString& tool, const QStringList& arguments);
    bool writeConfiguration();
    bool start(const QString& cupsd);
    bool waitUntilListening();

    QTemporaryDir folder_;
    QString socket_;
    QByteArray previousServer_;
    bool hadPreviousServer_ = false;
    pid_t pid_ = -1;
    QString unavailable_;
};
