/*
 * Checks which folder prepareProgramFolder picks and what it puts there. A sheet beside the
 * executable makes that folder the program folder; otherwise a miltena-print folder under the
 * user's data folder is made and given the supplied files it lacks. Each test builds an
 * InstalledPrefix and passes its paths in as ProgramFolderPlaces, so the real home folder plays no
 * part. The tests then look at the returned path and failure text and at the files on disk.
 */
#include "startup/ProgramFolder.h"

#include "support/SuppliedFiles.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// A prefix as an install lays it out (bin/ and share/miltena-print/ with the supplied
// files), a home folder and a data folder, all in one temporary folder.
struct InstalledPrefix {
    TempProgramFolder root;

    // bin stays empty, so no sheet lies beside the program until a test writes one. The data
    // folder is left out on purpose: the tests let the call make it, fill it first, or block it
    // with a file.
    InstalledPrefix()
    {
        root.makeFolder("prefix/bin");
        root.makeFolder("prefix/share/miltena-print");
        root.makeFolder("home");
        copySuppliedFiles(root.filePath("prefix/share/miltena-print"), SuppliedHistory::Copied);
    }
    QString supplied(const QString& name) const { return root.filePath("prefix/share/miltena-print/" + name); }
    // Gives an empty array when the supplied file cannot be opened.
    QByteArray suppliedBytes(const QString& name) const
    {
        QFile file(supplied(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // dataHome is passed on untouched, so a test can hand in an empty or relative value as the
    // environment might.
    ProgramFolderPlaces places(const QString& dataHome) const
    {
        return {root.filePath("prefix/bin"), dataHome, root.filePath("home")};
    }
};

TEST(ProgramFolder, AWritableExecutableFolderHoldingASheetIsThePortableProgramFolder)
{
    // A lower-case ending counts as a sheet too, and so does a name that is nothing but the
    // ending.
    const char* const sheetNames[] = {"Q7-40916.Mnt", "b.mnt", ".Mnt"};
    for (const char* sheet : sheetNames) {
        InstalledPrefix prefix;
        prefix.root.writeFile(QStringLiteral("prefix/bin/") + sheet, "列数=2\r\n");
        const ProgramFolderPlaces places = prefix.places(prefix.root.filePath("data"));
        const ProgramFolder folder = prepareProgramFolder(places);
        EXPECT_EQ(folder.path, places.executableFolder) << sheet;
        EXPECT_TRUE(folder.failure.isEmpty()) << sheet;
        EXPECT_FALSE(prefix.root.exists("data/miltena-print")) << sheet << ": no user folder is made";
        EXPECT_FALSE(prefix.root.exists("prefix/bin/Kelvo.hst")) << sheet << ": a portable folder is not seeded";
    }
}

TEST(ProgramFolder, WithoutASheetBesideTheProgramTheUsersDataFolderIsMadeAndSeeded)
{
    struct Case {
        const char* name;
        QString dataHome;  // relative to the temporary folder unless absolute or empty
        const char* expected;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME set", "data", "data/miltena-print"},
        {"XDG_DATA_HOME empty", "", "home/.local/share/miltena-print"},
        {"XDG_DATA_HOME relative, so ignored", "relative/data", "home/.local/share/miltena-print"},
    };
    for (const Case& c : cases) {
        InstalledPrefix prefix;
        // Only "data" is turned into an absolute path. The empty and the relative value must
        // arrive as they are, because both are expected to fall back to .local/share in the home
        // folder.
        const QString dataHome = c.dataHome.isEmpty() || c.dataHome.startsWith("relative")
            ? c.dataHome : prefix.root.filePath(c.dataHome);
        const ProgramFolder folder = prepareProgramFolder(prefix.places(dataHome));
        EXPECT_TRUE(folder.failure.isEmpty()) << c.name << ": " << folder.failure.toStdString();
        EXPECT_EQ(folder.path, prefix.root.filePath(c.expected)) << c.name;
        // Asked again once the folder exists and is filled, programFolderPath must still name the
        // same place.
        EXPECT_EQ(programFolderPath(prefix.places(dataHome)), folder.path) << c.name;
        for (const char* name : {"Q7-40916.Mnt", "Kelvo.hst"}) {
            EXPECT_EQ(prefix.root.readFile(QString(c.expected) + "/" + name), prefix.suppliedBytes(name))
                << c.name << ": " << name;
        }
    }
}

TEST(ProgramFolder, AUsersFilesAreNeverReplacedAndOnlyMissingSuppliedFilesAreAdded)
{
    InstalledPrefix prefix;
    const ProgramFolderPlaces places = prefix.places(prefix.root.filePath("data"));
    prefix.root.makeFolder("data/miltena-print");
    // The text differs from the supplied sheet, so a copy made over it would show in the checks
    // below.
    prefix.root.writeFile("data/miltena-print/Q7-40916.Mnt", "上余白=20\r\n");
    prefix.root.writeFile("data/miltena-print/Lbl12.Mnt", "列数=3\r\n");

    // Kelvo.hst is not there yet, so this first call has to add it while leaving both sheets
    // alone.
    ASSERT_TRUE(prepareProgramFolder(places).failure.isEmpty());
    EXPECT_EQ(prefix.root.readFile("data/miltena-print/Q7-40916.Mnt"), "上余白=20\r\n");
    EXPECT_EQ(prefix.root.readFile("data/miltena-print/Lbl12.Mnt"), "列数=3\r\n");
    EXPECT_EQ(prefix.root.readFile("data/miltena-print/Kelvo.hst"), prefix.suppliedBytes("Kelvo.hst"));

    // The next start after the user's own picks: the history they wrote stays too.
    prefix.root.writeFile("data/miltena-print/Kelvo.hst", "'DBG=ON\r\nLbl12\r\n");
    // Now the history exists with the user's own lines, and a second call must not bring the
    // supplied one back.
    ASSERT_TRUE(prepareProgramFolder(places).failure.isEmpty());
    EXPECT_EQ(prefix.root.readFile("data/miltena-print/Kelvo.hst"), "'DBG=ON\r\nLbl12\r\n");
    EXPECT_EQ(prefix.root.readFile("data/miltena-print/Q7-40916.Mnt"), "上余白=20\r\n");
}

TEST(ProgramFolder, AFolderThatCannotBeMadeIsReportedWithItsPath)
{
    InstalledPrefix prefix;
    // A plain file cannot hold a folder, so creating data/miltena-print fails whatever rights the
    // test runs with; taking away write permission would not stop root.
    prefix.root.writeFile("data", "a file where the data folder belongs");
    const ProgramFolder folder = prepareProgramFolder(prefix.places(prefix.root.filePath("data")));
    EXPECT_EQ(folder.failure, "cannot create the program folder " + prefix.root.filePath("data/miltena-print"));
}

TEST(ProgramFolder, ALinkTheUserLeftInPlaceOfASuppliedFileIsKeptEvenWhenItLeadsNowhere)
{
    InstalledPrefix prefix;
    prefix.root.makeFolder("data/miltena-print");
    const QString sheet = prefix.root.filePath("data/miltena-print/Q7-40916.Mnt");
    // QFile::link does not need its target to exist, and here even the target's folder is absent.
    ASSERT_TRUE(QFile::link(prefix.root.filePath("sheets-on-a-stick/Q7-40916.Mnt"), sheet));
    const ProgramFolder folder = prepareProgramFolder(prefix.places(prefix.root.filePath("data")));
    EXPECT_TRUE(folder.failure.isEmpty()) << folder.failure.toStdString();
    // Qt's exists() follows a link and reports false for one that leads nowhere, so that check
    // alone would take the sheet for missing. isSymLink looks at the link itself and shows that it
    // was not replaced by a copy.
    EXPECT_TRUE(QFileInfo(sheet).isSymLink());
    EXPECT_FALSE(prefix.root.exists("sheets-on-a-stick")) << "nothing is written through the link";
}

}  // namespace
