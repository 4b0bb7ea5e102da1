/*
 * Checks how the print queue module is found in a list of folders, opened ahead of time by a
 * preload, and done without when it is missing. The loader answers with a queue object or a
 * failure text. A printing surface takes that answer from a function, so the last tests hand it a
 * failure directly instead of arranging one on disk.
 */
#include "PdfFixture.h"

#include <QFile>

#include <dlfcn.h>

namespace {

const QString ModuleFile = QString::fromLatin1(PrintQueueModuleFile);

TEST(PrintQueueModule, IsTakenFromTheFirstFolderThatHoldsIt)
{
    QTemporaryDir empty;
    // The empty folder comes first, so the loader has to go on past a folder without the module.
    const LoadedPrintQueues loaded = loadPrintQueueModule({empty.path(), QStringLiteral(MILTENA_APP_DIR)});
    ASSERT_NE(loaded.queues, nullptr) << loaded.failure.toStdString();
    EXPECT_TRUE(loaded.failure.isEmpty());
}

TEST(PrintQueueModule, AMissingOrBrokenModuleIsAFailureThatNamesIt)
{
    QTemporaryDir missing;
    QTemporaryDir broken;
    QFile notAModule(QDir(broken.path()).filePath(ModuleFile));
    ASSERT_TRUE(notAModule.open(QIODevice::WriteOnly));
    notAModule.write("not a shared object");
    // Closing flushes the buffered text, so the loader meets a file of the right name that cannot
    // be opened as a library.
    notAModule.close();
    for (const QString& folder : {missing.path(), broken.path()}) {
        const LoadedPrintQueues loaded = loadPrintQueueModule({folder});
        EXPECT_EQ(loaded.queues, nullptr) << folder.toStdString();
        EXPECT_TRUE(loaded.failure.contains(ModuleFile)) << loaded.failure.toStdString();
    }
}

bool isLoaded(const QString& path)
{
    // RTLD_NOLOAD gives a handle only if the library is already in the process, so asking does not
    // load it. The handle counts as one more reference, which dlclose gives back.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// A copy of the module is a library of its own to the system, so the test sees whether the
// preload opened it, whatever other tests of this program loaded before.
TEST(PrintQueueModule, APreloadOpensTheModuleTheLoaderThenFindsInPlace)
{
    QTemporaryDir empty;
    QTemporaryDir copy;
    const QString path = QDir(copy.path()).filePath(ModuleFile);
    ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(MILTENA_APP_DIR)).filePath(ModuleFile), path));
    // Without this check the one after the preload would prove nothing.
    ASSERT_FALSE(isLoaded(path));
    // The join waits for the preload's thread, as the next check would otherwise race with it.
    preloadPrintQueueModule({empty.path(), copy.path()}).join();
    EXPECT_TRUE(isLoaded(path));
    const LoadedPrintQueues loaded = loadPrintQueueModule({copy.path()});
    EXPECT_NE(loaded.queues, nullptr) << loaded.failure.toStdString();
}

TEST(PrintQueueModule, APreloadWithoutTheModuleStartsNothing)
{
    QTemporaryDir empty;
    EXPECT_FALSE(preloadPrintQueueModule({empty.path()}).joinable());
}

// Without its print system the program still runs: a printout or the printer setup says
// why it cannot print, and nothing is written.
class WithoutPrintQueues : public PdfTest {
protected:
    PdfRun run{QString(), [] { return LoadedPrintQueues{nullptr, QStringLiteral("no module here")}; }};
    const std::pair<QString, bool> refused{QStringLiteral("印刷できません。\nno module here"), true};
};

TEST_F(WithoutPrintQueues, APrintoutIsRefusedWithTheReasonAndLeavesNoFile)
{
    EXPECT_EQ(run.surface.queueName(), QString());
    const PrintPage page = run.surface.page();
    EXPECT_EQ(page.width, 210);
    EXPECT_EQ(page.height, 297);
    run.surface.setCurrentX(20);
    run.surface.setCurrentY(30);
    run.surface.PrintText(QStringLiteral("Lost?"), true);
    run.surface.EndDoc();
    // Position, text and end of document together give one message, not one per call.
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0], refused);
    EXPECT_TRUE(run.folderEntries().isEmpty());
}

TEST_F(WithoutPrintQueues, ThePrinterSetupSaysWhyAndChoosesNothing)
{
    run.surface.setUpPrinter(nullptr);
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0], refused);
    EXPECT_FALSE(run.surface.printerChosen());
}

}  // namespace
