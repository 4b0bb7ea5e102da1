#include "Jobs.h"

#include "ChildProcess.h"
#include "Stats.h"

#include <chrono>
#include <sstream>
#include <sys/inotify.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const std::string MainTitle = "ミルテナプリント";
const std::string PositionTitle = "印字位置";
const std::string BarePageTitle = "bare page";
constexpr Point BarePageMiddle{160, 120};
constexpr auto Patience = 30s;
// A second press at the same place within the double-click time reaches the window as a
// double click; a user's next printout comes later than that.
constexpr auto DoubleClickTime = 500ms;
// A user looks at the sheet and moves to a square before pressing it; no hand gets there
// sooner than this after the dialog appears.
constexpr auto ReachTime = 200ms;
// A hand that has reached a button rests on it a moment before it presses; by then the window
// has drawn what the pointer over it shows, even a repaint it asked for after answering a ping.
constexpr auto RestTime = 100ms;
// Starts of the same program, one after the other; their median is the repetition's start-up,
// as one exec moves by a tenth with what else a shared machine does at that moment.
constexpr int StartsPerRepetition = 3;

double millisecondsBetween(XSession::Clock::time_point from, XSession::Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double mebibytes(long kib)
{
    return kib / 1024.0;
}

// A started program with its main window painted once and answering.
class RunningProgram {
public:
    RunningProgram(JobContext& context, const fs::path& program, const std::string& title,
                   const std::vector<std::string>& arguments = {})
        : x_(context.x), started_((x_.forgetWindows(), XSession::Clock::now())),
          child_(commandLine(program, arguments), context.environment)
    {
        painted_ = x_.waitUntil(
            [&] {
                window_ = x_.mappedWindow(title);
                return window_ && x_.state(window_)->damages > 0;
            },
            Patience);
        if (painted_) {
            firstPaint_ = x_.state(window_)->firstDamageAt;
            x_.focus(window_);
            painted_ = x_.pingAndWait(window_, Patience);
        }
    }

    bool painted() const { return painted_; }
    double firstPaintMs() const { return millisecondsBetween(started_, firstPaint_); }
    double peakMib() const { return mebibytes(child_.peakResidentKib()); }
    void waitUntilIdle() const { child_.waitUntilIdle(); }
    XSession::WindowId window() const { return window_; }
    long damages() const { return x_.state(window_) ? x_.state(window_)->damages : 0; }

    // Presses a key on the main window and waits until the program has drawn and answers
    // with nothing more to draw: the milliseconds to the first answer after its last drawing,
    // 0 on time-out. The cells a scan fills are painted together, at most once a frame, the
    // rest when the program answers again, so a ping is sent until an answer comes with no
    // drawing since the answer before it; one answered before the key was handled has seen
    // no drawing yet and is sent again.
    double keyUntilDrawn(const char* key)
    {
        x_.focus(window_);
        const long before = damages();
        const auto pressed = XSession::Clock::now();
        x_.pressKey(key);
        const auto deadline = pressed + Patience;
        long seen = before;
        double drawnMs = 0;
        while (XSession::Clock::now() < deadline) {
            if (!x_.pingAndWait(window_, Patience))
                return 0;
            if (damages() != seen) {
                seen = damages();
                drawnMs = millisecondsBetween(pressed, XSession::Clock::now());
            } else if (seen > before) {
                return drawnMs;
            }
        }
        return 0;
    }

private:
    static std::vector<std::string> commandLine(const fs::path& program, const std::vector<std::string>& arguments)
    {
        std::vector<std::string> line{program.string()};
        line.insert(line.end(), arguments.begin(), arguments.end());
        return line;
    }

    XSession& x_;
    XSession::Clock::time_point started_;
    ChildProcess child_;
    XSession::WindowId window_ = 0;
    XSession::Clock::time_point firstPaint_{};
    bool painted_ = false;
};

// Waits for a PDF file put in place in the folder (moved or written there).
class PdfWatch {
public:
    explicit PdfWatch(const fs::path& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~PdfWatch() { close(fd_); }
    int fd() const { return fd_; }
    // True once a name ending in ".pdf" (not a part file) has arrived.
    bool arrived()
    {
        alignas(inotify_event) char buffer[4096];
        ssize_t got = 0;
        while ((got = read(fd_, buffer, sizeof buffer)) > 0) {
            for (ssize_t offset = 0; offset < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
                offset += ssize_t(sizeof(inotify_event) + event->len);
                const std::string name = event->len ? event->name : "";
                if (name.size() > 4 && name.compare(name.size() - 4, 4, ".pdf") == 0 && name[0] != '.')
                    seen_ = true;
            }
        }
        return seen_;
    }

private:
    int fd_;
    bool seen_ = false;
};

// Waits until a press after the last one at `pressed` is no double click.
void waitOutDoubleClick(XSession& x, XSession::Clock::time_point pressed)
{
    x.waitUntil([] { return false; },
                std::chrono::duration_cast<std::chrono::milliseconds>(pressed + DoubleClickTime - XSession::Clock::now()));
}

// Brings the pointer to a point of the window, presses there once the window has drawn
// what the pointer over it shows (a hand reaches a button before it presses), and waits
// for a PDF put in place in the folder; the milliseconds from the press, 0 on time-out.
double pressUntilPdf(XSession& x, XSession::WindowId window, Point target, const fs::path& folder,
                     XSession::Clock::time_point& pressed)
{
    x.pointAt(window, target.x, target.y);
    if (!x.pingAndWait(window, Patience))
        return 0;
    x.waitUntil([] { return false; }, RestTime);
    if (!x.pingAndWait(window, Patience))
        return 0;
    PdfWatch watch(folder);
    pressed = XSession::Clock::now();
    x.pressButton();
    if (!x.waitForDescriptor(watch.fd(), [&] { return watch.arrived(); }, Patience))
        return 0;
    return millisecondsBetween(pressed, XSession::Clock::now());
}

}  // namespace

StartFigures startUp(JobContext& context, const fs::path& program, const std::string& title)
{
    std::vector<double> firstPaints, peaks;
    for (int start = 0; start < StartsPerRepetition; ++start) {
        RunningProgram running(context, program, title);
        firstPaints.push_back(running.painted() ? running.firstPaintMs() : 0);
        peaks.push_back(running.painted() ? running.peakMib() : 0);
    }
    // A start that failed counts 0, which the median leaves out as every figure does.
    return {spreadOf(firstPaints).median, spreadOf(peaks).median};
}

ScanFigures scanDisk(JobContext& context, const BenchDisk& disk, Point filesOption,
                     const std::function<void()>& betweenF7s)
{
    disk.clearRunFiles();
    RunningProgram running(context, disk.program(), MainTitle);
    if (!running.painted())
        return {};
    if (disk.withFiles()) {
        context.x.click(running.window(), filesOption.x, filesOption.y);
        if (!context.x.pingAndWait(running.window(), Patience))
            return {};
    }
    ScanFigures figures;
    figures.firstMs = running.keyUntilDrawn("F7");
    if (betweenF7s)
        betweenF7s();
    figures.repeatMs = running.keyUntilDrawn("F7");
    // The disk catalogue stores the scan on a thread of its own after the window answers;
    // its memory counts too.
    running.waitUntilIdle();
    figures.peakMib = running.peakMib();
    return figures;
}

PrintFigures printOut(JobContext& context, const BenchDisk& disk, Point target)
{
    disk.clearRunFiles();
    RunningProgram running(context, disk.program(), MainTitle);
    if (!running.painted() || running.keyUntilDrawn("F7") == 0)
        return {};
    XSession& x = context.x;
    double times[2] = {0, 0};
    auto pressed = XSession::Clock::now() - DoubleClickTime;
    for (double& took : times) {
        waitOutDoubleClick(x, pressed);
        x.focus(running.window());
        x.pressKey("F9");
        XSession::WindowId dialog = 0;
        if (!x.waitUntil(
                [&] {
                    dialog = x.mappedWindow(PositionTitle);
                    return dialog && x.state(dialog)->damages > 0;
                },
                Patience)
            || !x.pingAndWait(dialog, Patience))
            return {};
        x.waitUntil([] { return false; }, ReachTime);
        if ((took = pressUntilPdf(x, dialog, target, disk.programFolder(), pressed)) == 0)
            return {};
        XSession::WindowId message = 0;
        if (!x.waitUntil([&] { return (message = x.mappedSince(pressed)) != 0; }, Patience))
            return {};
        x.focus(message);
        x.pressKey("Return");
        if (!x.waitUntil([&] { return !x.state(message) || !x.state(message)->mapped; }, Patience))
            return {};
    }
    return {times[0], times[1]};
}

PrintFigures barePage(JobContext& context, const fs::path& program, const fs::path& runs,
                      const fs::path& output)
{
    RunningProgram running(context, program, BarePageTitle, {runs.string(), output.string()});
    if (!running.painted())
        return {};
    double times[2] = {0, 0};
    auto pressed = XSession::Clock::now() - DoubleClickTime;
    for (double& took : times) {
        waitOutDoubleClick(context.x, pressed);
        if ((took = pressUntilPdf(context.x, running.window(), BarePageMiddle, output.parent_path(), pressed)) == 0)
            return {};
    }
    return {times[0], times[1]};
}

double directoryReadsMs(const fs::path& lister, const fs::path& disk)
{
    ChildProcess child({lister.string(), disk.string()}, {}, true);
    if (child.wait() != 0)
        return 0;
    std::istringstream figures(child.output());
    long lines = 0, microseconds = 0;
    figures >> lines >> microseconds;
    return microseconds / 1000.0;
}

double processMs(const std::vector<std::string>& arguments, int expectedStatus)
{
    const auto started = std::chrono::steady_clock::now();
    if (runToEnd(arguments) != expectedStatus)
        return 0;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}
