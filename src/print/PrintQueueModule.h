#pragma once

#include "print/PrintQueueAccess.h"

#include <QObject>
#include <QProcess>
#include <QStringList>

#include <functional>
#include <thread>

// The file of the print-queue module and the name of its one entry.
inline constexpr char PrintQueueModuleFile[] = "miltena-print-queues.so";
inline constexpr char PrintQueueModuleEntry[] = "miltena_make_print_queues";
using MakePrintQueues = PrintQueueAccess* (*)();
// A second entry, safe off the window's thread: writes the name of the system's default
// queue (empty when none) into the buffer, cut to its size.
inline constexpr char PrintQueueDefaultEntry[] = "miltena_default_queue";
using DefaultQueueName = void (*)(char* buffer, int size);

// Loads the print-queue module from the first of the folders that holds it; without one that
// loads, the failure names the file and what the system said of it.
LoadedPrintQueues loadPrintQueueModule(const QStringList& folders);

// Opens the module's file from the first of the folders that holds it on a thread of its own,
// so that the print that follows finds the print system loaded; nothing is made from it.
// The thread calls opened, when given, once the file is open, with the name of the system's
// default queue.
std::jthread preloadPrintQueueModule(const QStringList& folders,
                                     std::function<void(const QString& defaultQueue)> opened = {});

// The option that makes the window program a short-lived child that writes the system's
// default queue, as the module at the path gives it, on its standard output and ends.
inline constexpr char DefaultQueueOption[] = "--print-system-default-queue";
int writeDefaultQueueOf(const char* moduleFile);

// Asks a child of the program for the system's default queue, so that knowing it from the
// start loads none of the print system's libraries into the window's process; answered is
// called on the calling thread with the name (empty when none, or when the child fails).
// The child is killed when the question is destroyed before its answer.
class DefaultQueueQuestion : public QObject {
public:
    DefaultQueueQuestion(const QString& program, const QStringList& folders,
                         std::function<void(const QString& defaultQueue)> answered);
    ~DefaultQueueQuestion() override;

private:
    QProcess* child_ = nullptr;
};

// Where the program's module lies: the folder its installation puts it in, then the
// program's own folder (a portable folder or the build).
QStringList printQueueModuleFolders();
