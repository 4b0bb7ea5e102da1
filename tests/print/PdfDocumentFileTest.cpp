#include "print/PdfDocumentFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QDateTime Time(QDate(2026, 12, 20), QTime(23, 59, 58));

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void writeDocument(PdfDocumentFile& file, const QByteArray& bytes)
{
    ASSERT_NE(file.device(), nullptr);
    ASSERT_EQ(file.device()->write(bytes), bytes.size());
}

TEST(PdfDocumentFile, PublishesACompleteFileAndRefusesOneCutShort)
{
    struct Case {
        QByteArray content;
        bool published;
    };
    const Case cases[] = {
        {"%PDF-1.4\n1 0 obj\n<<>>\nendobj\ntrailer\n<<>>\n%%EOF\n", true},
        {"%PDF-1.4\n1 0 obj\n<<>>\nendobj\ntrailer\n<<", false},  // the disk filled up
        {QByteArray(), false},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case keeps the file count below from including an earlier
        // document.
        QTemporaryDir folder;
        {
            // The inner block ends the file object's life before the folder is listed, so its
            // cleanup is part of what is tested.
            PdfDocumentFile file(folder.path());
            ASSERT_TRUE(file.create());
            writeDocument(file, c.content);
            const QString path = file.publish(Time);
            EXPECT_EQ(!path.isEmpty(), c.published) << c.content.toStdString();
            if (c.published) {
                EXPECT_EQ(path, QDir(folder.path()).filePath("Print-20261220-235958.pdf"));
            }
        }
        // Whatever was not published is gone once the file object is.
        const QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(left.size(), c.published ? 1 : 0) << c.content.toStdString();
    }
}

TEST(PdfDocumentFile, ASavedFileFollowsTheUsersMaskOfPermissions)
{
    struct Case {
        mode_t mask;
        QFile::Permissions permissions;
    };
    // Qt reports a file's owner bits a second time as User bits when the current user owns it, so
    // both sets are expected. Mask 022 then gives 0666 less 022, which is 0644: the owner reads
    // and writes, everyone else reads.
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    const Case cases[] = {
        {022, owner | QFile::ReadGroup | QFile::ReadOther},
        {002, owner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther},
        {077, owner},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        // The umask belongs to the whole process, so it is put back right after create and before
        // the assertion, which could leave the test early.
        const mode_t before = ::umask(c.mask);
        PdfDocumentFile file(folder.path());
        const bool created = file.create();
        ::umask(before);
        ASSERT_TRUE(created);
        writeDocument(file, "%PDF-1.4\ntrailer\n<<>>\n%%EOF\n");
        const QString path = file.publish(Time);
        ASSERT_FALSE(path.isEmpty());
        EXPECT_EQ(QFile::permissions(path), c.permissions) << std::oct << c.mask;
    }
}

TEST(PdfDocumentFile, FreePathSkipsTakenNames)
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    EXPECT_EQ(PdfDocumentFile::freePath(folder.path(), Time),
              dir.filePath("Print-20261220-235958.pdf"));
    // With the plain name and -2 both taken, the next free name is -3. The plain name counts as
    // the first.
    writeFile(dir.filePath("Print-20261220-235958.pdf"), "x");
    writeFile(dir.filePath("Print-20261220-235958-2.pdf"), "x");
    EXPECT_EQ(PdfDocumentFile::freePath(folder.path(), Time),
              dir.filePath("Print-20261220-235958-3.pdf"));
}

// A link put at the name a PDF is about to take, even one to nothing, is a taken name: the
// document takes the next free one, and nothing is ever written where a link points.
TEST(PdfDocumentFile, ALinkAtTheNameIsSkippedAndNeverWrittenThrough)
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    const QByteArray first = QFile::encodeName(dir.filePath("Print-20261220-235958.pdf"));
    const QByteArray second = QFile::encodeName(dir.filePath("Print-20261220-235958-2.pdf"));
    ASSERT_EQ(::symlink(QFile::encodeName(dir.filePath("planted")).constData(), first.constData()), 0);
    writeFile(dir.filePath("victim"), "keep me");
    ASSERT_EQ(::symlink("victim", second.constData()), 0);
    EXPECT_EQ(PdfDocumentFile::freePath(folder.path(), Time), dir.filePath("Print-20261220-235958-3.pdf"));

    PdfDocumentFile file(folder.path());
    ASSERT_TRUE(file.create());
    writeDocument(file, "%PDF-1.4\ntrailer\n<<>>\n%%EOF\n");
    EXPECT_EQ(file.publish(Time), dir.filePath("Print-20261220-235958-3.pdf"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("planted"))) << "written through a link to nothing";
    EXPECT_EQ(QFile(dir.filePath("victim")).size(), 7);
    EXPECT_TRUE(QFileInfo(QFile::decodeName(first)).isSymLink());
}

}  // namespace
