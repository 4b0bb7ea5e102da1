#include "sheets/SheetFolder.h"

#include "support/TextFiles.h"
#include "support/TextTestApp.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// The order the directory itself gives, which the listing keeps.
QStringList directoryOrder(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    QStringList sheets;
    for (const QString& name : names)
        if (name.endsWith(".mnt", Qt::CaseInsensitive))
            sheets.append(name.chopped(4));
    return sheets;
}

}  // namespace

TEST(ListMnt, ListsPlainSheetFilesOfAnyCaseInDirectoryOrder)
{
    TextTestApp t;
    for (const char* name : {"A.Mnt", "b.MNT", "c.txt", ".Mnt", "d.mnt", "Mnt", "e.Mnt.bak"})
        t.folder.writeFile(name, "");
    t.folder.makeFolder("dir.Mnt");
    t.app().sheets.FNameMnt = {"stale"};
    ListMnt(t.app());
    const QStringList expected = directoryOrder(t.folder.path());
    EXPECT_EQ(t.app().sheets.FNameMnt, expected);
    EXPECT_EQ(t.app().sheets.CntMnt, 4);
    QStringList sorted = t.app().sheets.FNameMnt;
    sorted.sort();
    EXPECT_EQ(sorted, (QStringList{"", "A", "b", "d"}));
}

TEST(ListMnt, TracesEachNameWithItsIndex)
{
    TextTestApp t;
    t.folder.writeFile(QStringLiteral("台紙.Mnt"), "");
    t.app().trace().turnOn();
    ListMnt(t.app());
    EXPECT_EQ(t.folder.readFile("Debug.txt"),
              traceLogBytes({"DBG0", "FNameMnt(0) = \x91\xe4\x8e\x86"}));  // 台紙
}

TEST(ListMnt, EmptyFolderListsNothing)
{
    TextTestApp t;
    ListMnt(t.app());
    EXPECT_EQ(t.app().sheets.CntMnt, 0);
    EXPECT_TRUE(t.app().sheets.FNameMnt.isEmpty());
}
