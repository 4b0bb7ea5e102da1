#pragma once

#include "print/PrintQueueAccess.h"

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

// Where the program's module lies: the folder its installation puts it in, then the
// program's own folder (a portable folder or the build).
QStringList printQueueModuleFolders();
