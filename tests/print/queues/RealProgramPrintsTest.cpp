#include "QueueFixture.h"

#include "support/ProcessRun.h"
#include "support/SuppliedFiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

namespace {

constexpr double TwipsPerPixel = 15;
constexpr double TwipsPerSquareMm = 56.7 / 4;

// A private X server that picks its own free display, and ends with the object.
class PrivateDisplay {
public:
    PrivateDisplay()
        : server_({.program = QStringLiteral("Xvfb"),
                   .arguments = {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                 QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                 QStringLiteral("tcp"), QStringLiteral("-noreset")}})
    {
        if (server_.waitUntil([this] { return server_.out().contains('\n'); }))
            display_ = QStringLiteral(":") + QString::fromLatin1(server_.out().trimmed());
    }
    QString name() const { return display_; }

private:
    StartedProcess server_;
    QString display_;
};

class RealProgram : public QueueTest {
protected:
    std::unique_ptr<PrivateDisplay> display;
    QTemporaryDir folder;
    std::unique_ptr<StartedProcess> program;

    void SetUp() override
    {
        for (const char* tool : {"Xvfb", "xdotool"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed";
        }
        QueueTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        display = std::make_unique<PrivateDisplay>();
        ASSERT_FALSE(display->name().isEmpty()) << "Xvfb did not start";
        // A program folder of its own, so the run writes its files there.
        const QString binary = folder.filePath(QStringLiteral("miltena-print"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(MILTENA_APP_DIR "/miltena-print"), binary));
        ASSERT_TRUE(QFile::copy(QStringLiteral(MILTENA_APP_DIR "/") + QString::fromLatin1(PrintQueueModuleFile),
                                folder.filePath(QString::fromLatin1(PrintQueueModuleFile))));
        copySuppliedFiles(folder.path());
    }
    void TearDown() override
    {
        program.reset();
        display.reset();
        QueueTest::TearDown();
    }

    void start()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display->name());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        program = std::make_unique<StartedProcess>(ProcessCall{
            .program = folder.filePath(QStringLiteral("miltena-print")),
            .environment = environment,
            .workingFolder = folder.path()});
    }
    QString xdotool(const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display->name());
        const ProcessResult tool = runProcess({.program = QStringLiteral("xdotool"), .arguments = arguments,
                                               .environment = environment, .timeLimitMs = 10'000});
        return QString::fromLocal8Bit(tool.out).trimmed();
    }
    // The first visible window with exactly that title, waited for while the program runs.
    QString windowTitled(const QString& title)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 30000 && program->running()) {
            const QString found = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                           QStringLiteral("--name"), QLatin1Char('^') + title + QLatin1Char('$')});
            if (!found.isEmpty())
                return found.section(QLatin1Char('\n'), 0, 0);
            QThread::msleep(100);
        }
        return {};
    }
    void clickAt(const QString& window, double xTwips, double yTwips)
    {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                 QString::number(int(xTwips / TwipsPerPixel)), QString::number(int(yTwips / TwipsPerPixel)),
                 QStringLiteral("click"), QStringLiteral("1")});
    }
    void type(const QString& text)
    {
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
    }
    bool waitForJobs(size_t count)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 30000) {
            if (server->jobs().size() >= count)
                return true;
            QThread::msleep(100);
        }
        return false;
    }
};

TEST_F(RealProgram, TypedTitlePrintsOnTheDefaultQueueAtTheChosenLabel)
{
    start();
    const QString main = windowTitled(QStringLiteral("ミルテナプリント"));
    ASSERT_FALSE(main.isEmpty()) << "the main window did not appear";
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), main});
    clickAt(main, 4500, 240);  // the title cell
    type(QStringLiteral("XVFBDISK"));
    clickAt(main, 4950, 7455);  // the usage box
    type(QStringLiteral("1.2MB"));
    xdotool({QStringLiteral("key"), QStringLiteral("F9")});

    const QString positions = windowTitled(QStringLiteral("印字位置"));
    ASSERT_FALSE(positions.isEmpty()) << "the label position dialog did not appear";
    // Label 3 of the default sheet (2 columns, labels 55 mm high, 2 mm apart across): the
    // middle of its square in the dialog.
    const double side = 55 * TwipsPerSquareMm;
    clickAt(positions, 0.05 * 2175 + side + 2 * TwipsPerSquareMm + side / 2, 0.1 * 5040 + side + side / 2);

    ASSERT_TRUE(waitForJobs(1)) << "no job reached the print server";
    const std::vector<PrintServer::Job> jobs = server->jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].queue, QStringLiteral("margins"));
    EXPECT_EQ(jobs[0].name, QStringLiteral("ミルテナプリント - XVFBDISK"));
    const PdfPage page = lastReceivedPage();
    expectA4(page, true);
    const std::vector<PdfWord> titles = findWords(page, QStringLiteral("XVFBDISK"));
    ASSERT_EQ(titles.size(), 2u);
    // Label 3 starts at the sheet's margins less 1 and 2 mm, one label across and one down,
    // counted from the corner the driver can print.
    EXPECT_NEAR(titles[0].xMin, MarginsQueue.corner.x() + 18 - 1 + 86 + 2, PdfToleranceMm);
    EXPECT_NEAR(titles[0].yMin, MarginsQueue.corner.y() + 11 - 2 + 55, PdfToleranceMm);
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("Kelvo.hst"))));
    const QStringList pdfs = QDir(folder.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    EXPECT_TRUE(pdfs.isEmpty()) << "a printout on a queue writes no PDF";
}

}  // namespace
