#pragma once

#include <QString>
#include <QStringList>

// The program's parts that only some runs need live in modules of their own, loaded when a
// run first needs them, so that every other run loads none of their libraries.

// Where the program's modules lie: the folder its installation puts them in, then the
// program's own folder (a portable folder or the build).
QStringList programModuleFolders(const QString& programFolder);

// The module's file in each of the folders that holds one, in the folders' order.
QStringList programModuleFiles(const QString& fileName, const QStringList& folders);

// A module's entry, or null with the failure naming the file and what the system said of it.
struct ModuleEntry {
    void* entry = nullptr;
    QString failure;
};

// Loads the module from the first of the folders that holds it, never to be unloaded, since
// what it makes lives until the program ends, and finds its entry by name.
ModuleEntry loadModuleEntry(const QString& fileName, const char* entryName, const QStringList& folders);
