#include "drive/DriveMap.h"
#include "drive/MountInfo.h"
#include "files/RealFileSystem.h"
#include "files/RegularFile.h"
#include "print/PrintersMap.h"

#include "support/TempProgramFolder.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr unsigned AlarmSeconds = 5;

// The read runs in a child that an alarm ends, so a read that would wait for ever fails the
// test instead of holding the suite. Nothing when the child did not finish by itself.
std::optional<bool> inChild(const std::function<bool()>& read)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(AlarmSeconds);
        ::_exit(read() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

// What a hostile program folder or disk may hold at a file's name instead of the file.
struct Planted {
    const char* what;
    std::function<bool(const QByteArray& path, const TempProgramFolder& folder)> make;
};

const Planted planted[] = {
    {"a FIFO", [](const QByteArray& path, const TempProgramFolder&) { return ::mkfifo(path.constData(), 0600) == 0; }},
    {"a link to a FIFO",
     [](const QByteArray& path, const TempProgramFolder& folder) {
         return ::mkfifo(QFile::encodeName(folder.filePath("fifo")).constData(), 0600) == 0
                && ::symlink("fifo", path.constData()) == 0;
     }},
    // Endless bytes, and not one line end among them.
    {"a link to /dev/zero", [](const QByteArray& path, const TempProgramFolder&) { return ::symlink("/dev/zero", path.constData()) == 0; }},
    {"a folder", [](const QByteArray& path, const TempProgramFolder&) { return ::mkdir(path.constData(), 0700) == 0; }},
};

// Each reader of the program folder's files (and of the mount table, which tests give as a
// file), true when it behaved as for a missing file.
struct Reader {
    const char* name;
    const char* file;
    std::function<bool(const TempProgramFolder& folder)> readsNothing;
};

const Reader readers[] = {
    {"the drive map", "Drives.map", [](const TempProgramFolder& folder) { return readDriveMap(folder.path()).isEmpty(); }},
    {"a sheet or the history", "Kelvo.hst",
     [](const TempProgramFolder& folder) { return RealFileSystem().openForReading(folder.filePath("Kelvo.hst")) == nullptr; }},
    {"the printers' map", "Printers.map",
     [](const TempProgramFolder& folder) {
         RealFileSystem files;
         return PrintersMap::read(files, folder.filePath("Printers.map")).text().isEmpty();
     }},
    {"the mount table", "mountinfo", [](const TempProgramFolder& folder) { return readMountInfo(folder.filePath("mountinfo")).isEmpty(); }},
};

TEST(RegularFile, NoReaderWaitsOnOrReadsWithoutEndWhatIsPutAtAFilesName)
{
    for (const Planted& p : planted) {
        for (const Reader& r : readers) {
            TempProgramFolder folder;
            ASSERT_TRUE(p.make(QFile::encodeName(folder.filePath(r.file)), folder)) << p.what;
            const std::optional<bool> nothing = inChild([&] { return r.readsNothing(folder); });
            if (!nothing)
                ADD_FAILURE() << r.name << " read from " << p.what << " did not end within " << AlarmSeconds << " s";
            else
                EXPECT_TRUE(*nothing) << r.name << " took something from " << p.what;
        }
    }
}

TEST(RegularFile, ARegularFileOrALinkToOneIsReadAndALinkIsRefusedWhereAsked)
{
    TempProgramFolder folder;
    folder.writeFile("plain", "bytes");
    ASSERT_EQ(::symlink("plain", QFile::encodeName(folder.filePath("link")).constData()), 0);
    EXPECT_EQ(readRegularFile(folder.filePath("plain"), 5), QByteArray("bytes"));
    EXPECT_EQ(readRegularFile(folder.filePath("link"), 5), QByteArray("bytes"));
    EXPECT_FALSE(readRegularFile(folder.filePath("plain"), 4)) << "more than the limit is no file to read";
    EXPECT_FALSE(readRegularFile(folder.filePath("missing"), 5));

    EXPECT_NE(openRegularFileForReading(folder.filePath("plain"), Links::Refuse), nullptr);
    errno = 0;
    EXPECT_EQ(openRegularFile(QFile::encodeName(folder.filePath("link")), Links::Refuse), -1);
    EXPECT_EQ(errno, ELOOP);
}

}  // namespace
