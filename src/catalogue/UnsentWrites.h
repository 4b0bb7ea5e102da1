#pragma once

#include "catalogue/DiskCatalogue.h"

#include <QString>
#include <cstdint>
#include <optional>

// A write the server did not take, as it is kept on this computer until it does: a scan, or
// a print with the disk it is of.
struct UnsentWrite {
    enum class Kind { Scan, Print };
    Kind kind = Kind::Scan;
    // The scan, or the disk of the print as the window held it, to make its entry again.
    DiskRecord disk;
    int64_t diskId = 0;  // the print's disk on the server, 0 when its scan was not sent either
    PrintRecord print = {};
};

// The writes of runs that found the server away, one file a write in a folder of the
// program folder, oldest first, each written whole (a new file, then renamed), so a run
// killed meanwhile loses none. They are sent, oldest first, once the server answers again;
// each is removed when the server has it. Programs of one folder send them in turns.
class UnsentWrites {
public:
    // The folder of the writes for the server, in the program folder.
    UnsentWrites(const QString& programFolder, const QString& server);

    bool isEmpty() const;
    // Keeps the write after the others; false when it cannot be written.
    bool keep(const UnsentWrite& write);
    // Sends the kept writes, oldest first; throws CatalogueError at the first that fails,
    // which is kept with those after it. Another program of the folder sending them
    // meanwhile leaves them to it.
    void send(DiskCatalogue& catalogue);

    const QString& folder() const { return folder_; }

private:
    QStringList names() const;

    QString folder_;
};

// Writes the kept write to the catalogue as it would have been written.
void sendUnsent(const UnsentWrite& write, DiskCatalogue& catalogue);
