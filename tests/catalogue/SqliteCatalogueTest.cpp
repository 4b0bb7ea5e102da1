#include "catalogue/SearchText.h"
#include "catalogue/SqliteCatalogue.h"
#include "catalogue/SqliteConnection.h"
#include "CatalogueHomes.h"
#include "support/StoredListDamage.h"
#include "support/TempProgramFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>
#include <gtest/gtest.h>

namespace {

const QDateTime Scanned(QDate(2026, 12, 20), QTime(10, 30, 0));

// Two sticks with the same label and serial count as one volume, so a test changes either of them
// to get a second entry.
DiskIdentity stick(const QString& label, int32_t serial = 0x1A2B3C4D)
{
    return {label, serial, QStringLiteral("FAT32"), 8'000'000'000, QStringLiteral("F")};
}

// The disk's whole size is taken from the identity, which is why a disk made with stick() reads
// back 8'000'000'000 in diskAll.
DiskRecord diskOf(const DiskIdentity& identity, const QString& title, const QList<CatalogueLine>& lines)
{
    return {identity, title, QStringLiteral("残 1234MB"), Scanned, QStringLiteral("F:"), QStringLiteral("F:\\"),
            identity.totalBytes, lines};
}

// Level 0 is a root entry and level 1 a name inside the root entry above it, so シャシン集 belongs to
// 音楽. The search tests count hits over this list: a further name holding "photos", "kyoto" or
// "2024年夏" would change their results.
const QList<CatalogueLine> PhotoLines = {
    {0, QStringLiteral("写真")},  {1, QStringLiteral("2024年夏休み")}, {1, QStringLiteral("PHOTOS_Kyoto")},
    {0, QStringLiteral("音楽")},  {1, QStringLiteral("シャシン集")},   {1, QStringLiteral("100%_done")},
    {0, QStringLiteral("readme.txt")},
};

class Catalogue : public ::testing::Test {
protected:
    QString path() const { return folder.filePath(QStringLiteral("Catalogue.db")); }
    TempProgramFolder folder;
};

// A hit on a disk's title comes with an empty line; the prefix keeps it apart from a line of the
// same text.
QStringList linesFound(DiskCatalogue& catalogue, const QString& text)
{
    QStringList found;
    for (const SearchHit& hit : catalogue.search(text, 100))
        found.append(hit.line.isEmpty() ? QStringLiteral("title:") + hit.title : hit.line);
    return found;
}

TEST_P(EveryHome, KeepsADiskAsScanned)
{
    const std::unique_ptr<DiskCatalogue> opened = open();
    DiskCatalogue& catalogue = *opened;
    const DiskRecord written = diskOf(stick(QStringLiteral("PHOTO")), QStringLiteral("旅行 (残 1234MB 26.12.20)"), PhotoLines);
    const int64_t id = catalogue.recordScan(written);
    const std::optional<DiskRecord> read = catalogue.disk(id);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->title, written.title);
    EXPECT_EQ(read->usage, written.usage);
    EXPECT_EQ(read->scanned, Scanned);
    EXPECT_EQ(read->drive, QStringLiteral("F:"));
    EXPECT_EQ(read->scanRoot, QStringLiteral("F:\\"));
    EXPECT_EQ(read->diskAll, 8'000'000'000);
    EXPECT_EQ(read->lines, PhotoLines);
    EXPECT_EQ(read->identity.label, QStringLiteral("PHOTO"));
    EXPECT_EQ(read->identity.serial, 0x1A2B3C4D);
}

TEST_P(EveryHome, NamesComeBackAsTheyWereWhateverTheyHold)
{
    const QList<CatalogueLine> lines = {
        {0, QStringLiteral("say \"hi\"")}, {1, QStringLiteral("back\\slash\\")}, {1, QStringLiteral("tab\there")},
        {0, QString(QChar(1)) + QStringLiteral("ctl")}, {1, QStringLiteral("emoji 😀")}, {1, QStringLiteral("")},
        {0, QStringLiteral("[1,\"x\"]")}, {1, QStringLiteral("Ünïcödé")},
    };
    const std::unique_ptr<DiskCatalogue> opened = open();
    DiskCatalogue& catalogue = *opened;
    const int64_t id = catalogue.recordScan(diskOf(stick(QStringLiteral("ODD")), QStringLiteral("t"), lines));
    EXPECT_EQ(catalogue.disk(id)->lines, lines);
    EXPECT_EQ(catalogue.search(QStringLiteral("\"hi"), 10).size(), 1);
    EXPECT_EQ(catalogue.search(QStringLiteral("ünï"), 10).size(), 1);
    EXPECT_EQ(catalogue.search(QStringLiteral("here"), 10).at(0).parent, QStringLiteral("say \"hi\""));
}

TEST_P(EveryHome, ARescanReplacesItsEntryAndAnotherVolumeAddsOne)
{
    const struct {
        DiskIdentity second;
        int entries;
    } cases[] = {
        {stick(QStringLiteral("PHOTO")), 1},
        {stick(QStringLiteral("MUSIC")), 2},
        {stick(QStringLiteral("PHOTO"), 0x11112222), 2},
        {{QStringLiteral("PHOTO"), 0x1A2B3C4D, QStringLiteral("FAT32"), 8'000'000'000, QStringLiteral("G")}, 1},
        // Volumes that name themselves by nothing are told apart by their letter only.
        {{QString(), 0, QStringLiteral("FAT32"), 8'000'000'000, QStringLiteral("G")}, 2},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<DiskCatalogue> opened = openAnother();
        DiskCatalogue& catalogue = *opened;
        catalogue.recordScan(diskOf(stick(c.second.label.isEmpty() ? QString() : QStringLiteral("PHOTO"),
                                          c.second.label.isEmpty() ? 0 : 0x1A2B3C4D),
                                    QStringLiteral("first"), PhotoLines));
        catalogue.recordScan(diskOf(c.second, QStringLiteral("second"), {{0, QStringLiteral("NEW")}}));
        EXPECT_EQ(catalogue.disks().size(), c.entries) << c.second.key().toStdString();
        if (c.entries == 1) {
            EXPECT_EQ(catalogue.disks().front().title, QStringLiteral("second"));
            EXPECT_EQ(linesFound(catalogue, QStringLiteral("夏休")), QStringList());
            EXPECT_EQ(linesFound(catalogue, QStringLiteral("NEW")), QStringList({QStringLiteral("NEW")}));
        }
    }
}

// The disks the index itself names for the text, read beside the catalogue's own connection.
QList<int64_t> indexedDisks(const QString& path, const QString& text)
{
    QList<int64_t> disks;
    const SqliteConnection db(path, 0);
    EXPECT_NO_THROW(db.execute("INSERT INTO disk_words(disk_words) VALUES ('integrity-check')"));
    SqliteStatement match = db.prepare("SELECT rowid FROM disk_words WHERE disk_words MATCH ? ORDER BY rowid");
    match.bind(0, QLatin1Char('"') + foldForSearch(text) + QLatin1Char('"'));
    while (match.next())
        disks.append(match.integer(0));
    return disks;
}

// Each step rescans the one disk; the stored list, the index and the search follow the latest
// list, whether it is the one before, folds to the same text or differs only at its end.
TEST_P(EveryHome, ARescanKeepsTheIndexInStepWithItsList)
{
    QList<CatalogueLine> sameFolded = PhotoLines;
    sameFolded[2].name = QStringLiteral("ｐｈｏｔｏｓ_KYOTO");
    // A list of many pages whose text differs from the one before in its last line only.
    QList<CatalogueLine> big;
    for (int n = 0; n < 4000; ++n)
        big.append({n % 40 == 0 ? 0 : 1, QStringLiteral("folder%1").arg(n, 4, 10, QLatin1Char('0'))});
    QList<CatalogueLine> bigLastRenamed = big;
    bigLastRenamed.last().name = QStringLiteral("folderZZZZ");
    const QList<CatalogueLine> bigLessLast = big.mid(0, big.size() - 1);
    const struct {
        QList<CatalogueLine> lines;
        QString text;
        QStringList found;
        QList<int64_t> indexed;
    } steps[] = {
        {PhotoLines, QStringLiteral("kyoto"), {QStringLiteral("PHOTOS_Kyoto")}, {1}},
        {PhotoLines, QStringLiteral("年夏休"), {QStringLiteral("2024年夏休み")}, {1}},
        {sameFolded, QStringLiteral("kyoto"), {QStringLiteral("ｐｈｏｔｏｓ_KYOTO")}, {1}},
        {{{0, QStringLiteral("NEW")}}, QStringLiteral("kyoto"), {}, {}},
        {{{0, QStringLiteral("NEW")}}, QStringLiteral("new"), {QStringLiteral("NEW")}, {1}},
        {PhotoLines, QStringLiteral("new"), {}, {}},
        {big, QStringLiteral("folder3999"), {QStringLiteral("folder3999")}, {1}},
        {bigLastRenamed, QStringLiteral("folder3999"), {}, {}},
        {bigLastRenamed, QStringLiteral("folderzzzz"), {QStringLiteral("folderZZZZ")}, {1}},
        {big, QStringLiteral("folder0001"), {QStringLiteral("folder0001")}, {1}},
        {bigLessLast, QStringLiteral("folder3999"), {}, {}},
        {big, QStringLiteral("folder3999"), {QStringLiteral("folder3999")}, {1}},
    };
    const std::unique_ptr<DiskCatalogue> opened = open();
    DiskCatalogue& catalogue = *opened;
    int step = 0;
    for (const auto& s : steps) {
        ++step;
        ASSERT_EQ(catalogue.recordScan(diskOf(stick(QStringLiteral("PHOTO")), QStringLiteral("t"), s.lines)), 1);
        EXPECT_EQ(catalogue.disk(1)->lines, s.lines) << step;
        EXPECT_EQ(linesFound(catalogue, s.text), s.found) << step;
        if (GetParam() == Home::SqliteFile) {
            EXPECT_EQ(indexedDisks(path(), s.text), s.indexed) << step;
        }
    }
    EXPECT_TRUE(catalogue.removeDisk(1));
    EXPECT_EQ(linesFound(catalogue, QStringLiteral("kyoto")), QStringList());
    if (GetParam() == Home::SqliteFile) {
        EXPECT_EQ(indexedDisks(path(), QStringLiteral("kyoto")), QList<int64_t>());
    }
}

TEST_P(EveryHome, FindsAnyPartOfANameInAnyWidthAndCase)
{
    const std::unique_ptr<DiskCatalogue> opened = open();
    DiskCatalogue& catalogue = *opened;
    catalogue.recordScan(diskOf(stick(QStringLiteral("PHOTO")), QStringLiteral("旅行の記録"), PhotoLines));
    const struct {
        const char* text;
        QStringList found;
    } cases[] = {
        {"2024年夏", {"2024年夏休み"}},
        {"夏休", {"2024年夏休み"}},              // two characters: no trigram, still found
        {"み", {"2024年夏休み"}},
        {"photos", {"PHOTOS_Kyoto"}},
        {"ＰＨＯＴＯＳ", {"PHOTOS_Kyoto"}},      // full-width Latin
        {"kyOTO", {"PHOTOS_Kyoto"}},
        {"ｼｬｼﾝ", {"シャシン集"}},                // half-width katakana
        {"２０２４", {"2024年夏休み"}},
        {"記録", {"title:旅行の記録"}},
        {"100%", {"100%_done"}},                 // % is a character, not a wildcard
        {"%", {"100%_done"}},
        {"_d", {"100%_done"}},
        {"\"", {}},
        {"x\" OR \"a", {}},                      // quotes cannot make the query another one
        {"", {}},
        {"nothing here", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(linesFound(catalogue, QString::fromUtf8(c.text)), c.found) << c.text;
}

// Words parted by spaces must all stand in one line, or all in the title.
TEST_P(EveryHome, EveryWordOfTheSearchMustMatch)
{
    const std::unique_ptr<DiskCatalogue> opened = open();
    DiskCatalogue& catalogue = *opened;
    const QList<CatalogueLine> trips = {{0, QStringLiteral("京都と奈良の旅")}, {0, QStringLiteral("京都だけ")},
                                        {1, QStringLiteral("奈良だけ")}, {0, QStringLiteral("Nara Kyoto 2024")}};
    catalogue.recordScan(diskOf(stick(QStringLiteral("TRIP")), QStringLiteral("旅行 京都"), trips));
    const struct {
        const char* search;
        QStringList found;
    } cases[] = {
        {"京都 奈良", {"京都と奈良の旅"}},
        {"奈良　京都", {"京都と奈良の旅"}},
        {"京都 旅行", {"title:旅行 京都"}},
        {"kyoto nara 2024", {"Nara Kyoto 2024"}},
        {"京都 沖縄", {}},
        {"  京都だ  ", {"京都だけ"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(linesFound(catalogue, QString::fromUtf8(c.search)), c.found) << c.search;
}

// Removed disks leave their room to the next ones until the catalogue is compacted.
TEST_F(Catalogue, CompactingGivesBackTheRoomOfRemovedDisks)
{
    SqliteCatalogue catalogue(path());
    QList<CatalogueLine> lines;
    for (int n = 0; n < 3000; ++n)
        lines.append({n % 10 == 0 ? 0 : 1, QStringLiteral("フォルダ名の長い行 %1").arg(n)});
    for (const char* label : {"A", "B", "C"})
        catalogue.recordScan(diskOf(stick(QString::fromLatin1(label)), QStringLiteral("t"), lines));
    for (const DiskSummary& disk : catalogue.disks().mid(1))
        catalogue.removeDisk(disk.id);
    const int64_t before = catalogue.sizeBytes();
    catalogue.compact();
    EXPECT_LT(catalogue.sizeBytes(), before / 2);
    EXPECT_EQ(catalogue.diskCount(), 1);
    EXPECT_EQ(catalogue.search(QStringLiteral("長い行 2999"), 10).size(), 1);
}

TEST_P(EveryHome, AHitNamesItsDiskAndParentFolder)
{
    const std::unique_ptr<DiskCatalogue> opened = open();
    DiskCatalogue& catalogue = *opened;
    const int64_t id = catalogue.recordScan(diskOf(stick(QStringLiteral("PHOTO")), QStringLiteral("旅行"), PhotoLines));
    const QList<SearchHit> hits = catalogue.search(QStringLiteral("シャシン"), 10);
    ASSERT_EQ(hits.size(), 1);
    EXPECT_EQ(hits[0].disk, id);
    EXPECT_EQ(hits[0].title, QStringLiteral("旅行"));
    EXPECT_EQ(hits[0].scanned, Scanned);
    EXPECT_EQ(hits[0].parent, QStringLiteral("音楽"));
    EXPECT_EQ(catalogue.search(QStringLiteral("音楽"), 10).at(0).parent, QString());
}

TEST_P(EveryHome, ARemovedDiskIsFoundNoMoreAndPrintsStayWithTheirDisk)
{
    const std::unique_ptr<DiskCatalogue> opened = open();
    DiskCatalogue& catalogue = *opened;
    const int64_t photo = catalogue.recordScan(diskOf(stick(QStringLiteral("PHOTO")), QStringLiteral("p"), PhotoLines));
    const int64_t music = catalogue.recordScan(diskOf(stick(QStringLiteral("MUSIC")), QStringLiteral("m"), PhotoLines));
    const PrintRecord print{Scanned, QStringLiteral("Q7-40916"), 3, QStringLiteral("label"),
                            {QStringLiteral("title"), QStringLiteral("写真")}, QStringLiteral("残 1MB")};
    catalogue.recordPrint(music, print);
    catalogue.recordScan(diskOf(stick(QStringLiteral("MUSIC")), QStringLiteral("m2"), PhotoLines));
    ASSERT_EQ(catalogue.prints(music).size(), 1);
    EXPECT_EQ(catalogue.prints(music)[0].cells, print.cells);
    EXPECT_EQ(catalogue.prints(music)[0].sheet, print.sheet);
    EXPECT_EQ(catalogue.prints(music)[0].position, 3);

    EXPECT_TRUE(catalogue.removeDisk(photo));
    EXPECT_FALSE(catalogue.removeDisk(photo));
    EXPECT_FALSE(catalogue.disk(photo));
    for (const SearchHit& hit : catalogue.search(QStringLiteral("夏休"), 10))
        EXPECT_EQ(hit.disk, music);
    EXPECT_EQ(catalogue.search(QStringLiteral("2024年夏"), 10).size(), 1);
    EXPECT_EQ(catalogue.disks().size(), 1);
    EXPECT_GT(catalogue.sizeBytes(), 0);
    // The room of the removed disk is given back as the window does when it closes.
    EXPECT_NO_THROW(catalogue.compact());
    EXPECT_EQ(catalogue.search(QStringLiteral("2024年夏"), 10).size(), 1);
}

PrintRecord printOf(const QStringList& cells, const QDateTime& printed = Scanned.addSecs(600))
{
    return {printed, QStringLiteral("Q7-40916"), 1, QStringLiteral("label"), cells, QStringLiteral("残 1MB")};
}

// The title typed before printing is what names the disk: it is found, shown and listed,
// and stays through a rescan; the scanned one is still found as well.
TEST_P(EveryHome, TheTitleAsLastPrintedNamesTheDisk)
{
    const std::unique_ptr<DiskCatalogue> opened = open();
    DiskCatalogue& catalogue = *opened;
    const int64_t id = catalogue.recordScan(diskOf(stick(QStringLiteral("M")), QStringLiteral(" (残 1MB 27.1.3)"), PhotoLines));
    EXPECT_FALSE(catalogue.disk(id)->lastPrint);
    catalogue.recordPrint(id, printOf({QStringLiteral("音楽CD 第1集"), QStringLiteral("写真")}));
    catalogue.recordPrint(id, printOf({QStringLiteral("音楽CD 第2集"), QStringLiteral("edited")}, Scanned.addSecs(900)));
    catalogue.recordScan(diskOf(stick(QStringLiteral("M")), QStringLiteral(" (残 2MB 27.1.4)"), PhotoLines));

    EXPECT_EQ(linesFound(catalogue, QStringLiteral("音楽ｃｄ")), QStringList({"title:音楽CD 第2集"}));
    EXPECT_EQ(linesFound(catalogue, QStringLiteral("第1集")), QStringList());
    EXPECT_EQ(linesFound(catalogue, QStringLiteral("27.1.4")), QStringList({"title:音楽CD 第2集"}));
    EXPECT_EQ(catalogue.search(QStringLiteral("kyoto"), 10).at(0).title, QStringLiteral("音楽CD 第2集"));
    const DiskSummary summary = catalogue.disks().at(0);
    EXPECT_EQ(summary.title, QStringLiteral("音楽CD 第2集"));
    EXPECT_EQ(summary.printed, Scanned.addSecs(900));
    EXPECT_EQ(summary.label, QStringLiteral("M"));
    const std::optional<DiskRecord> disk = catalogue.disk(id);
    ASSERT_TRUE(disk->lastPrint);
    EXPECT_EQ(disk->lastPrint->cells.at(1), QStringLiteral("edited"));
    EXPECT_EQ(disk->shownTitle(), QStringLiteral("音楽CD 第2集"));
    EXPECT_EQ(disk->title, QStringLiteral(" (残 2MB 27.1.4)"));
}

// Two volumes of one size and file system, with neither label nor serial, at F: one after
// the other are two disks, and each rescan finds its own; a labelled one is its label.
TEST_P(EveryHome, TwoVolumesOfOneSizeWithoutLabelOrSerialStayTwoDisks)
{
    const std::unique_ptr<DiskCatalogue> opened = open();
    DiskCatalogue& catalogue = *opened;
    const DiskIdentity bare = {QString(), 0, QStringLiteral("ext4"), 1'000'000'000, QStringLiteral("F")};
    const QList<CatalogueLine> first = {{0, "写真"}, {1, "2024"}, {0, "音楽"}};
    const QList<CatalogueLine> second = {{0, "仕事"}, {1, "見積書"}};
    const int64_t one = catalogue.recordScan(diskOf(bare, QStringLiteral("one"), first));
    catalogue.recordPrint(one, printOf({QStringLiteral("one")}));
    const int64_t two = catalogue.recordScan(diskOf(bare, QStringLiteral("two"), second));
    EXPECT_NE(one, two);
    QList<CatalogueLine> grown = first;
    grown.append({1, "new"});
    EXPECT_EQ(catalogue.recordScan(diskOf(bare, QStringLiteral("one again"), grown)), one);
    EXPECT_EQ(catalogue.recordScan(diskOf(bare, QStringLiteral("two again"), second)), two);
    EXPECT_EQ(catalogue.disks().size(), 2);
    EXPECT_EQ(catalogue.disk(one)->lines, grown);
    EXPECT_EQ(catalogue.disk(two)->lines, second);
    EXPECT_EQ(catalogue.prints(one).size(), 1);
    EXPECT_TRUE(catalogue.prints(two).isEmpty());
    const int64_t labelled = catalogue.recordScan(diskOf(stick(QStringLiteral("A")), QStringLiteral("a"), first));
    EXPECT_EQ(catalogue.recordScan(diskOf(stick(QStringLiteral("A")), QStringLiteral("a"), second)), labelled);
}

// A file system's UUID names its volume wherever it is read: relabelled, at another letter, or
// first catalogued before its UUID was read, it is one disk; another UUID is another disk.
TEST_P(EveryHome, AVolumesUuidNamesItsDiskWhereverItIsRead)
{
    const std::unique_ptr<DiskCatalogue> opened = open();
    DiskCatalogue& catalogue = *opened;
    const QString uuid = QStringLiteral("0B7E4C2A-93D1-4F5E-8A6B-1C2D3E4F5A6B");
    DiskIdentity before = stick(QStringLiteral("PHOTO"));
    const int64_t id = catalogue.recordScan(diskOf(before, QStringLiteral("before"), PhotoLines));
    DiskIdentity read = before;
    read.uuid = uuid;
    EXPECT_EQ(catalogue.recordScan(diskOf(read, QStringLiteral("read"), PhotoLines)), id);
    DiskIdentity relabelled = read;
    relabelled.label = QStringLiteral("旅行");
    relabelled.driveLetter = QStringLiteral("G");
    EXPECT_EQ(catalogue.recordScan(diskOf(relabelled, QStringLiteral("relabelled"), PhotoLines)), id);
    EXPECT_EQ(catalogue.disk(id)->identity.uuid, uuid.toLower());
    DiskIdentity other = read;
    other.uuid = QStringLiteral("11111111-2222-3333-4444-555555555555");
    EXPECT_NE(catalogue.recordScan(diskOf(other, QStringLiteral("other"), PhotoLines)), id);
    // The old identity is no longer the disk's: a volume that answers it alone is another.
    EXPECT_NE(catalogue.recordScan(diskOf(before, QStringLiteral("before"), PhotoLines)), id);
    EXPECT_EQ(catalogue.disks().size(), 3);
}

// Among many disks, a name that a few old ones hold is found as one that all hold: newest
// disk first, whether the search reads the newest lists or asks the index for the rest.
TEST_P(EveryHome, ANameOfAFewOldDisksIsFoundAmongMany)
{
    const std::unique_ptr<DiskCatalogue> opened = open();
    DiskCatalogue& catalogue = *opened;
    QList<int64_t> rare;
    for (int n = 1; n <= 80; ++n) {
        QList<CatalogueLine> lines = {{0, QStringLiteral("共通のフォルダ")}, {1, QStringLiteral("中身 %1").arg(n)}};
        if (n == 2 || n == 30)
            lines.append({1, QStringLiteral("珍しい名前の写真")});
        const int64_t id = catalogue.recordScan(diskOf(stick(QStringLiteral("D%1").arg(n)), QStringLiteral("t"), lines));
        if (n == 2 || n == 30)
            rare.prepend(id);
    }
    for (const QString& text : {QStringLiteral("珍しい名前"), QStringLiteral("珍し"), QStringLiteral("しい名 写真")}) {
        QList<int64_t> found;
        for (const SearchHit& hit : catalogue.search(text, 100))
            found.append(hit.disk);
        EXPECT_EQ(found, rare) << text.toStdString();
    }
    EXPECT_EQ(catalogue.search(QStringLiteral("共通"), 1000).size(), 80);
    EXPECT_EQ(catalogue.search(QStringLiteral("中身"), 10).size(), 10);
    EXPECT_EQ(catalogue.search(QStringLiteral("中身 1"), 1000).size(), 17);  // 1, 10–19, 21, 31 … 71
    // A search that stops after a few disks answers the first hits of one that reads them all.
    const auto shown = [&](const QString& text, int limit) {
        QStringList hits;
        for (const SearchHit& hit : catalogue.search(text, limit))
            hits.append(QStringLiteral("%1 %2 %3 %4").arg(hit.disk).arg(hit.title, hit.parent, hit.line));
        return hits;
    };
    for (const QString& text : {QStringLiteral("中身"), QStringLiteral("共通"), QStringLiteral("珍し")}) {
        const QStringList every = shown(text, 1000);
        for (const int limit : {1, 3, 4, 5, 17, 79})
            EXPECT_EQ(shown(text, limit), every.mid(0, limit)) << text.toStdString() << " " << limit;
    }
}

// A script that kept a disk's id must not remove another disk with it.
TEST_P(EveryHome, ADiskIdIsNeverGivenAgain)
{
    const std::unique_ptr<DiskCatalogue> opened = open();
    DiskCatalogue& catalogue = *opened;
    QList<int64_t> ids;
    for (const char* label : {"A", "B", "C"})
        ids.append(catalogue.recordScan(diskOf(stick(QString::fromLatin1(label)), QStringLiteral("t"), PhotoLines)));
    ASSERT_TRUE(catalogue.removeDisk(ids.last()));
    EXPECT_GT(catalogue.recordScan(diskOf(stick(QStringLiteral("D")), QStringLiteral("t"), PhotoLines)), ids.last());
}

// A print for a disk the catalogue no longer has keeps nothing and says so, never a
// failure of the file.
TEST_P(EveryHome, APrintForARemovedDiskIsRefusedWithoutAFailure)
{
    const std::unique_ptr<DiskCatalogue> opened = open();
    DiskCatalogue& catalogue = *opened;
    const int64_t id = catalogue.recordScan(diskOf(stick(QStringLiteral("A")), QStringLiteral("a"), PhotoLines));
    catalogue.removeDisk(id);
    EXPECT_FALSE(catalogue.recordPrint(id, printOf({QStringLiteral("a")})));
    const int64_t again = catalogue.recordScan(diskOf(stick(QStringLiteral("A")), QStringLiteral("a"), PhotoLines));
    EXPECT_TRUE(catalogue.recordPrint(again, printOf({QStringLiteral("a")})));
    EXPECT_EQ(catalogue.prints(again).size(), 1);
}

TEST_F(Catalogue, ADamagedFileIsKeptAsideAndANewOneBegun)
{
    // The bytes do not begin with SQLite's file header, so the file cannot be opened as a
    // database.
    const QByteArray garbage(8192, 'x');
    folder.writeFile(QStringLiteral("Catalogue.db"), garbage);
    const OpenedCatalogue opened = openCatalogue(path(), QDate(2026, 12, 20));
    const QString aside = QStringLiteral("Catalogue.db-corrupt-20261220");
    // The damaged file is kept byte for byte under a name that ends in the date given to
    // openCatalogue.
    EXPECT_EQ(folder.readFile(aside), garbage);
    EXPECT_TRUE(opened.message.contains(folder.filePath(aside))) << opened.message.toStdString();
    ASSERT_TRUE(opened.catalogue->available());
    EXPECT_GT(opened.catalogue->recordScan(diskOf(stick(QStringLiteral("A")), QStringLiteral("a"), PhotoLines)), 0);

    // A second damaged file the same day keeps the first one aside too.
    const OpenedCatalogue reopened = openCatalogue(path(), QDate(2026, 12, 20));
    EXPECT_TRUE(reopened.message.isEmpty());
}

// The file is sound, but one disk's stored list is no list: that disk is damaged, never
// a disk without lines, and the other disks read as before.
TEST_F(Catalogue, AStoredListThatCannotBeReadMarksItsDiskDamaged)
{
    const QByteArray garbage[] = {
        QByteArray("\xff\xfe\x00 not a list", 13),
        R"([[0,"写真"],[1,"2024年夏)",  // cut short
        R"({"lines": 7})",
        R"([[0,"a"],[1,"b"],[0,"c"],[0,"d"],[1,"e"],[1,"f"]])",  // a line too few
    };
    for (const QByteArray& stored : garbage) {
        SCOPED_TRACE(stored.toStdString());
        TempProgramFolder own;
        const QString file = own.filePath(QStringLiteral("Catalogue.db"));
        SqliteCatalogue catalogue(file);
        const int64_t photo = catalogue.recordScan(diskOf(stick(QStringLiteral("PHOTO")), QStringLiteral("旅行"), PhotoLines));
        const int64_t other = catalogue.recordScan(diskOf(stick(QStringLiteral("WORK"), 7), QStringLiteral("仕事"), PhotoLines));
        overwriteStoredList(file, photo, stored);

        const std::optional<DiskRecord> damaged = catalogue.disk(photo);
        ASSERT_TRUE(damaged);
        EXPECT_TRUE(damaged->damaged);
        EXPECT_EQ(damaged->title, QStringLiteral("旅行"));
        EXPECT_FALSE(catalogue.disk(other)->damaged);
        EXPECT_EQ(catalogue.disk(other)->lines, PhotoLines);
        for (const DiskSummary& disk : catalogue.disks())
            EXPECT_EQ(disk.damaged, disk.id == photo) << disk.id;
        // Its matches cannot be named, and are not lost in silence either.
        QList<std::pair<int64_t, bool>> hits;
        for (const SearchHit& hit : catalogue.search(QStringLiteral("kyoto"), 10))
            hits.append({hit.disk, hit.damaged});
        EXPECT_EQ(hits, (QList<std::pair<int64_t, bool>>{{other, false}, {photo, true}}));
    }
}

// A stored list in another form of JSON than the one written (spaces, other escapes) is
// read whole for its hits, not taken for a damaged one.
TEST_F(Catalogue, AStoredListInAnotherFormOfJsonStillNamesItsHits)
{
    SqliteCatalogue catalogue(path());
    const int64_t photo = catalogue.recordScan(diskOf(stick(QStringLiteral("PHOTO")), QStringLiteral("旅行"), PhotoLines));
    QJsonArray pairs;
    for (const CatalogueLine& line : PhotoLines)
        pairs.append(QJsonArray{line.level, line.name});
    overwriteStoredList(path(), photo, QJsonDocument(pairs).toJson(QJsonDocument::Indented));
    const QList<SearchHit> hits = catalogue.search(QStringLiteral("kyoto"), 10);
    ASSERT_EQ(hits.size(), 1);
    EXPECT_FALSE(hits[0].damaged);
    EXPECT_EQ(hits[0].line, QStringLiteral("PHOTOS_Kyoto"));
    EXPECT_EQ(hits[0].parent, QStringLiteral("写真"));
}

TEST_F(Catalogue, AFileOfANewerSchemaIsLeftAloneAndNotUsed)
{
    {
        SqliteCatalogue catalogue(path());
        catalogue.recordScan(diskOf(stick(QStringLiteral("A")), QStringLiteral("a"), PhotoLines));
    }
    SqliteConnection(path(), 0).execute("PRAGMA user_version=99");
    const OpenedCatalogue opened = openCatalogue(path(), QDate(2026, 12, 20));
    EXPECT_FALSE(opened.catalogue->available());
    EXPECT_FALSE(opened.message.isEmpty());
    EXPECT_FALSE(folder.exists(QStringLiteral("Catalogue.db-corrupt-20261220")));
}

TEST_F(Catalogue, AFolderThatCannotHoldItLeavesTheRunWithout)
{
    // SQLite creates a missing file but not a missing folder, so the opening fails. The result
    // still holds a catalogue object, which answers a search with no hits, so a caller can go on
    // using it.
    const OpenedCatalogue opened = openCatalogue(folder.filePath(QStringLiteral("missing/Catalogue.db")), QDate(2026, 12, 20));
    EXPECT_FALSE(opened.catalogue->available());
    EXPECT_FALSE(opened.message.isEmpty());
    EXPECT_TRUE(opened.catalogue->search(QStringLiteral("abc"), 10).isEmpty());
}

// Two programs on one folder, each with its own connection, writing at once: every write
// waits its turn and none is lost or half-kept.
TEST_P(EveryHome, TwoWritersAtOnceLoseNothing)
{
    constexpr int ScansEach = 25;
    const auto writer = [this](const QString& prefix) {
        return QThread::create([this, prefix] {
            const std::unique_ptr<DiskCatalogue> opened = open();
    DiskCatalogue& catalogue = *opened;
            for (int n = 0; n < ScansEach; ++n)
                catalogue.recordScan(diskOf(stick(prefix + QString::number(n)), prefix, PhotoLines));
        });
    };
    { SqliteCatalogue create(path()); }
    std::unique_ptr<QThread> first(writer(QStringLiteral("A"))), second(writer(QStringLiteral("B")));
    first->start();
    second->start();
    first->wait();
    second->wait();
    const std::unique_ptr<DiskCatalogue> opened = open();
    DiskCatalogue& catalogue = *opened;
    EXPECT_EQ(catalogue.disks().size(), 2 * ScansEach);
    EXPECT_EQ(catalogue.search(QStringLiteral("PHOTOS"), 1000).size(), 2 * ScansEach);
    if (GetParam() == Home::Server)
        return;
    SqliteStatement check = SqliteConnection(path(), 0).prepare("PRAGMA integrity_check");
    ASSERT_TRUE(check.next());
    EXPECT_EQ(check.text(0), QStringLiteral("ok"));
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryHome, ::testing::Values(Home::SqliteFile, Home::Server), homeName);

// A catalogue of the first version, a row a line, as an earlier run of the program left it.
void writeFirstVersionFile(const QString& path)
{
    const SqliteConnection db(path, 0);
    const char* const statements[] = {
        "CREATE TABLE disks(id INTEGER PRIMARY KEY, identity TEXT NOT NULL UNIQUE, label TEXT,"
        " serial INTEGER, file_system TEXT, total_bytes INTEGER, title TEXT, title_folded TEXT,"
        " usage TEXT, scanned TEXT, drive TEXT, scan_root TEXT, disk_all INTEGER)",
        "CREATE TABLE lines(id INTEGER PRIMARY KEY, disk INTEGER NOT NULL REFERENCES disks(id)"
        " ON DELETE CASCADE, position INTEGER NOT NULL, level INTEGER NOT NULL, name TEXT NOT NULL,"
        " parent TEXT NOT NULL, folded TEXT NOT NULL)",
        "CREATE VIRTUAL TABLE disk_words USING fts5(folded, content='', tokenize='trigram')",
        "CREATE TABLE prints(id INTEGER PRIMARY KEY, disk INTEGER NOT NULL REFERENCES disks(id)"
        " ON DELETE CASCADE, printed TEXT, sheet TEXT, position INTEGER, kind TEXT, usage TEXT, cells TEXT)",
        "INSERT INTO disks(id, identity, label, serial, title, title_folded, scanned, drive, scan_root)"
        " VALUES (7, 'k7', 'OLD', 1, '古い', '古い', '2025-01-02T03:04:05', 'G:', 'G:\\'),"
        " (9, 'k9', 'EMPTY', 2, '空', '空', '2025-01-02T03:04:05', 'H:', 'H:\\')",
        // Stored out of order: the position orders the list.
        "INSERT INTO lines(disk, position, level, name, parent, folded) VALUES"
        " (7, 2, 1, 'Two' || char(10) || 'Lines', '写真', 'two' || char(10) || 'lines'),"
        " (7, 0, 0, '写真', '', '写真'), (7, 1, 1, 'Kyoto', '写真', 'kyoto')",
        "INSERT INTO disk_words(rowid, folded) VALUES (7, '写真' || char(10) || 'kyoto' || char(10) || 'two'"
        " || char(10) || 'lines'), (9, '')",
        "INSERT INTO prints(disk, printed, sheet, position, kind, usage, cells)"
        " VALUES (7, '2025-01-02T03:04:05', 'Q7', 1, 'label', '', '[\"古い\"]')",
        "PRAGMA user_version=1",
    };
    for (const char* statement : statements)
        ASSERT_NO_THROW(db.execute(statement)) << statement;
}

TEST_F(Catalogue, AFileOfTheFirstVersionKeepsItsDisksInTheNewForm)
{
    writeFirstVersionFile(path());
    SqliteCatalogue catalogue(path());
    const QList<CatalogueLine> lines = {{0, "写真"}, {1, "Kyoto"}, {1, "Two\nLines"}};
    EXPECT_EQ(catalogue.disk(7)->lines, lines);
    EXPECT_EQ(catalogue.disk(9)->lines, QList<CatalogueLine>());
    const QList<DiskSummary> disks = catalogue.disks();
    ASSERT_EQ(disks.size(), 2);
    EXPECT_EQ(disks[0].lineCount + disks[1].lineCount, 3);
    EXPECT_EQ(linesFound(catalogue, QStringLiteral("kyo")), QStringList({"Kyoto"}));
    EXPECT_EQ(catalogue.search(QStringLiteral("o li"), 10).at(0).parent, QStringLiteral("写真"));
    EXPECT_EQ(catalogue.prints(7).size(), 1);
    // The index made again forgets a moved list, and takes new ones.
    EXPECT_TRUE(catalogue.removeDisk(7));
    EXPECT_EQ(linesFound(catalogue, QStringLiteral("kyo")), QStringList());
    catalogue.recordScan(diskOf(stick(QStringLiteral("NEW")), QStringLiteral("n"), PhotoLines));
    EXPECT_EQ(linesFound(catalogue, QStringLiteral("kyo")), QStringList({"PHOTOS_Kyoto"}));
    EXPECT_NO_THROW(SqliteConnection(path(), 0).execute("INSERT INTO disk_words(disk_words) VALUES ('integrity-check')"));
}

TEST(SearchText, FoldsWidthAndCase)
{
    // Width and case go but accents stay: "À" becomes "à", not "a". A half-width kana and its
    // separate voicing mark join into one character, so the five of "ｶﾞｲﾄﾞ" become the three of
    // "ガイド".
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"ＡＢＣ", "abc"}, {"ÀÉÎ", "àéî"}, {"ｶﾞｲﾄﾞ", "ガイド"}, {"２０２４年", "2024年"}, {"写真", "写真"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(foldForSearch(QString::fromUtf8(c.text)), QString::fromUtf8(c.folded)) << c.text;
}

// The runs marked in a shown text: every word, in any width and case, whole characters.
TEST(SearchText, MarksWhereEachWordStandsInTheShownText)
{
    const struct {
        const char* text;
        const char* search;
        QList<MarkedRun> runs;
    } cases[] = {
        {"PHOTOS_Kyoto", "kyo", {{7, 3}}},
        {"ＫＹＯＴＯ 2024", "kyo", {{0, 3}}},
        {"京都と奈良の旅", "奈良　京都", {{0, 2}, {3, 2}}},  // a full-width space parts words too
        {"abcabc", "bc", {{1, 2}, {4, 2}}},
        {"abcd", "abc bcd", {{0, 4}}},  // overlapping runs are one
        {"ｶﾞｲﾄﾞ", "ガイ", {{0, 3}}},  // ｶﾞ is two characters shown, one folded
        {"ｶﾞｲﾄﾞ", "ガ", {{0, 2}}},
        {"ﬁle", "f", {{0, 1}}},  // one shown character folds to two
        {"\U0001F600smile", "smile", {{2, 5}}},
        {"写真", "音楽", {}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text).replace(QStringLiteral("\\U0001F600"), QString::fromUcs4(U"\U0001F600"));
        EXPECT_EQ(markedRuns(text, searchWords(QString::fromUtf8(c.search))), c.runs) << c.text;
    }
}

// The stored lines write such texts straight from their characters, trusting that the folding
// leaves each of them alone, next to an ASCII letter or a kana as well as on its own.
TEST(SearchText, WhatFoldsByAsciiCaseAloneFoldsSo)
{
    int admitted = 0;
    for (int code = 0x80; code <= 0xFFFF; ++code) {
        const QString ch{QChar(char16_t(code))};
        if (!foldsByAsciiCase(ch))
            continue;
        ++admitted;
        // A character can fold differently beside another one: か followed by the combining mark
        // U+3099 joins into が. So each is tried alone, between a letter and a kana, and after a
        // kana.
        for (const QString& text : {ch, QStringLiteral("Ab") + ch + QStringLiteral("か"), QStringLiteral("か") + ch})
            ASSERT_EQ(foldForSearch(text), text.toLower()) << std::hex << code;
    }
    // Without this count a foldsByAsciiCase() that refused everything would pass the loop without
    // one comparison.
    EXPECT_GT(admitted, 20000);  // the ideographs and kana are admitted, not left to the slow path
    for (const char* text : {"ＡＢＣ", "ｶﾞｲﾄﾞ", "か\u3099", "ﬁ", "㈱", "\xe3\x80\x80"})
        EXPECT_FALSE(foldsByAsciiCase(QString::fromUtf8(text))) << text;
}

}  // namespace

namespace {

// A catalogue of the second version, a list a row, as an earlier run left it: disk 5 printed
// twice, disk 3 never, and disk 6 removed since.
void writeSecondVersionFile(const QString& path)
{
    const SqliteConnection db(path, 0);
    const char* const statements[] = {
        "CREATE TABLE disks(id INTEGER PRIMARY KEY, identity TEXT NOT NULL UNIQUE, label TEXT,"
        " serial INTEGER, file_system TEXT, total_bytes INTEGER, title TEXT, title_folded TEXT,"
        " usage TEXT, scanned TEXT, drive TEXT, scan_root TEXT, disk_all INTEGER,"
        " line_count INTEGER NOT NULL DEFAULT 0)",
        "CREATE TABLE disk_lists(disk INTEGER PRIMARY KEY REFERENCES disks(id) ON DELETE CASCADE,"
        " lines BLOB NOT NULL, folded BLOB NOT NULL)",
        "CREATE VIRTUAL TABLE disk_words USING fts5(folded, content='', tokenize='trigram')",
        "CREATE TABLE prints(id INTEGER PRIMARY KEY, disk INTEGER NOT NULL REFERENCES disks(id)"
        " ON DELETE CASCADE, printed TEXT, sheet TEXT, position INTEGER, kind TEXT, usage TEXT, cells TEXT)",
        "INSERT INTO disks(id, identity, label, serial, title, title_folded, scanned, drive, scan_root, line_count)"
        " VALUES (3, 'k3', 'OLD', 1, ' (残 1MB 25.1.2)', ' (残 1mb 25.1.2)', '2025-01-02T03:04:05', 'G:', 'G:\\', 1),"
        " (5, 'k5', 'CD', 2, ' (残 2MB 25.1.2)', ' (残 2mb 25.1.2)', '2025-01-02T03:04:05', 'H:', 'H:\\', 1)",
        "INSERT INTO disk_lists(disk, lines, folded) VALUES (3, '[[0,\"Kyoto\"]]', 'kyoto'),"
        " (5, '[[0,\"Nara\"]]', 'nara')",
        "INSERT INTO disk_words(rowid, folded) VALUES (3, 'kyoto'), (5, 'nara')",
        "INSERT INTO prints(disk, printed, sheet, position, kind, usage, cells) VALUES"
        " (5, '2025-01-03T00:00:00', 'Q7', 1, 'label', '', '[\"音楽CD 旧\"]'),"
        " (5, '2025-01-04T00:00:00', 'Q7', 2, 'label', '', '[\"音楽CD\", \"Nara\"]')",
        "PRAGMA user_version=2",
    };
    for (const char* statement : statements)
        ASSERT_NO_THROW(db.execute(statement)) << statement;
}

TEST_F(Catalogue, AFileOfTheSecondVersionKeepsItsDisksAndLearnsTheirPrintedTitles)
{
    writeSecondVersionFile(path());
    SqliteCatalogue catalogue(path());
    EXPECT_EQ(catalogue.disk(3)->lines, QList<CatalogueLine>({{0, "Kyoto"}}));
    EXPECT_EQ(catalogue.disk(5)->lines, QList<CatalogueLine>({{0, "Nara"}}));
    EXPECT_EQ(catalogue.prints(5).size(), 2);
    EXPECT_EQ(catalogue.disk(5)->shownTitle(), QStringLiteral("音楽CD"));
    EXPECT_EQ(linesFound(catalogue, QStringLiteral("音楽")), QStringList({"title:音楽CD"}));
    EXPECT_EQ(catalogue.search(QStringLiteral("kyo"), 10).at(0).title, QStringLiteral(" (残 1MB 25.1.2)"));
    // The migration's copy of the disks keeps the keys enforced: a removed disk takes its
    // prints and list with it.
    ASSERT_TRUE(catalogue.removeDisk(5));
    EXPECT_TRUE(catalogue.prints(5).isEmpty());
    EXPECT_EQ(linesFound(catalogue, QStringLiteral("nara")), QStringList());
    EXPECT_EQ(catalogue.recordScan(diskOf(stick(QStringLiteral("NEW")), QStringLiteral("n"), PhotoLines)), 6);
    SqliteStatement check = SqliteConnection(path(), 0).prepare("PRAGMA foreign_key_check");
    EXPECT_FALSE(check.next());
}

}  // namespace

namespace {

// A file of the third version, whose disks had no UUID, keeps its disks, and a scan that
// reads its volume's UUID finds the disk's entry of then.
TEST_F(Catalogue, AFileOfTheThirdVersionKeepsItsDisksAndLearnsTheirUuids)
{
    int64_t id = 0;
    {
        SqliteCatalogue catalogue(path());
        id = catalogue.recordScan(diskOf(stick(QStringLiteral("PHOTO")), QStringLiteral("p"), PhotoLines));
    }
    {
        const SqliteConnection db(path(), 0);
        db.execute("ALTER TABLE disks DROP COLUMN uuid");
        db.execute("PRAGMA user_version=3");
    }
    SqliteCatalogue catalogue(path());
    EXPECT_EQ(catalogue.disk(id)->lines, PhotoLines);
    DiskIdentity read = stick(QStringLiteral("PHOTO"));
    read.uuid = QStringLiteral("0b7e4c2a-93d1-4f5e-8a6b-1c2d3e4f5a6b");
    EXPECT_EQ(catalogue.recordScan(diskOf(read, QStringLiteral("p"), PhotoLines)), id);
    EXPECT_EQ(catalogue.disk(id)->identity.uuid, read.uuid);
    const SqliteConnection db(path(), 0);
    SqliteStatement version = db.prepare("PRAGMA user_version");
    ASSERT_TRUE(version.next());
    EXPECT_EQ(version.integer(0), SqliteCatalogue::SchemaVersion);
}

}  // namespace
