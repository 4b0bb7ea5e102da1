/*
 * Watches and drives the other clients of an X display over one Xlib connection. Events update the
 * window table and the last ping answer only through handlePending(), which waitUntil() runs
 * before each test of its condition, so the queries are as fresh as the last such wait. A window
 * is tracked from its creation event; one that existed before the session, or was forgotten, is
 * ignored. Input and pings flush as they are sent, so they leave without a wait following them.
 */
#include "XSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <stdexcept>

namespace {

// A window can go between its creation and our request about it (a damage watch, its
// title); such a request fails, and the window is simply no longer watched.
int ignoreGoneWindows(Display*, XErrorEvent*)
{
    // Returning lets Xlib carry on; its default handler would end the process.
    return 0;
}

}  // namespace

XSession::XSession(const std::string& display)
{
    // Xlib keeps one error handler for the whole process, not one per display.
    XSetErrorHandler(ignoreGoneWindows);
    display_ = XOpenDisplay(display.c_str());
    if (!display_)
        throw std::runtime_error("cannot open the benchmark's display " + display);
    int damageError = 0;
    int xtestEvent = 0, xtestError = 0, major = 0, minor = 0;
    if (!XDamageQueryExtension(display_, &damageEventBase_, &damageError)
        || !XTestQueryExtension(display_, &xtestEvent, &xtestError, &major, &minor))
        throw std::runtime_error("the X server lacks DAMAGE or XTEST");
    // The server takes no damage request from a client that has not agreed a version.
    int damageMajor = 0, damageMinor = 0;
    XDamageQueryVersion(display_, &damageMajor, &damageMinor);
    root_ = DefaultRootWindow(display_);
    // False creates an atom that does not exist yet, so the comparisons work even before another
    // client has used the name.
    protocolsAtom_ = XInternAtom(display_, "WM_PROTOCOLS", False);
    pingAtom_ = XInternAtom(display_, "_NET_WM_PING", False);
    nameAtom_ = XInternAtom(display_, "_NET_WM_NAME", False);
    utf8Atom_ = XInternAtom(display_, "UTF8_STRING", False);
    // Without a window manager every top-level window is a child of the root; a ping's
    // answer is sent to the root for the clients that watch its structure.
    XSelectInput(display_, root_, SubstructureNotifyMask | StructureNotifyMask);
    // The round trip makes sure the server has the event selection before the constructor returns,
    // so windows created afterwards are reported. False keeps events already queued.
    XSync(display_, False);
}

XSession::~XSession()
{
    // Closing the connection also ends its damage watches on the server.
    XCloseDisplay(display_);
}

namespace {

// Reads up to 1024 four-byte units, 4096 bytes of title. A missing property, or one not of type
// UTF8_STRING, gives an empty title.
std::string titleOf(Display* display, Window window, Atom nameAtom, Atom utf8Atom)
{
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, nameAtom, 0, 1024, False, utf8Atom, &type, &format,
                           &items, &after, &data)
            == Success
        && data) {
        title.assign(reinterpret_cast<char*>(data), items);
        XFree(data);
    }
    return title;
}

}  // namespace

void XSession::handleEvent(void* raw)
{
    XEvent& event = *static_cast<XEvent*>(raw);
    // The time of handling, not of the event: one left queued during waitForDescriptor() is
    // stamped late.
    const auto now = Clock::now();
    // Extension event numbers are assigned by the server at run time, so this one cannot be a case
    // of the switch.
    if (event.type == damageEventBase_ + XDamageNotify) {
        const auto& damage = reinterpret_cast<XDamageNotifyEvent&>(event);
        auto found = windows_.find(damage.drawable);
        if (found == windows_.end())
            return;
        // Only the first damage finds the count at 0 and sets the time; the third finds 2 and just
        // counts.
        if (found->second.damages++ == 0)
            found->second.firstDamageAt = now;
        return;
    }
    switch (event.type) {
    case CreateNotify:
        if (event.xcreatewindow.parent == Window(root_)) {
            windows_[event.xcreatewindow.window] = WindowState{};
            // Raw rectangles: one event per drawing, so each repainted cell is seen.
            XDamageCreate(display_, event.xcreatewindow.window, XDamageReportRawRectangles);
            // Sent at once, because drawing done before the watch exists is not reported.
            XFlush(display_);
        }
        break;
    case MapNotify:
        if (auto found = windows_.find(event.xmap.window); found != windows_.end()) {
            found->second.mapped = true;
            found->second.mappedAt = now;
            // The title is read only here, so a later change goes unnoticed until the window is
            // mapped again.
            found->second.title = titleOf(display_, event.xmap.window, nameAtom_, utf8Atom_);
        }
        break;
    case UnmapNotify:
        if (auto found = windows_.find(event.xunmap.window); found != windows_.end())
            found->second.mapped = false;
        break;
    case DestroyNotify: windows_.erase(event.xdestroywindow.window); break;
    case ClientMessage:
        if (Atom(event.xclient.message_type) == protocolsAtom_
            && Atom(event.xclient.data.l[0]) == pingAtom_)
            lastAnswer_ = std::max(lastAnswer_, long(event.xclient.data.l[1]));
        break;
    default: break;
    }
}

void XSession::handlePending()
{
    // XPending counts what has arrived without blocking, so XNextEvent has an event to return and
    // does not wait.
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        handleEvent(&event);
    }
}

namespace {

// Waits until the descriptor is readable or the deadline has passed; false at the deadline.
bool pollBefore(int fd, XSession::Clock::time_point deadline)
{
    // Truncated to whole milliseconds, so a remainder of 0.9 ms already counts as time-out.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - XSession::Clock::now());
    if (left.count() <= 0)
        return false;
    pollfd watched = {fd, POLLIN, 0};
    // A wait is cut to 50 ms, so with 120 ms left the caller tests its condition again after 50
    // even if nothing arrives. True therefore means "test again", not "readable".
    poll(&watched, 1, int(std::min<long>(left.count(), 50)));
    return true;
}

}  // namespace

bool XSession::waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        // Must come before the poll: events Xlib has already read into its queue no longer make
        // the socket readable.
        handlePending();
        if (done())
            return true;
        if (!pollBefore(ConnectionNumber(display_), deadline))
            return false;
    }
}

// Nothing here reads the descriptor, so done() has to drain it; otherwise poll returns at once and
// the loop spins until the deadline.
bool XSession::waitForDescriptor(int fd, const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!done()) {
        if (!pollBefore(fd, deadline))
            return false;
    }
    return true;
}

XSession::WindowId XSession::mappedWindow(const std::string& title) const
{
    // The map is ordered by window id, so among equal titles the lowest id wins, not the earliest
    // mapped.
    for (const auto& [window, state] : windows_) {
        if (state.mapped && state.title == title)
            return window;
    }
    return 0;
}

XSession::WindowId XSession::mappedSince(Clock::time_point since) const
{
    for (const auto& [window, state] : windows_) {
        if (state.mapped && state.mappedAt >= since)
            return window;
    }
    return 0;
}

// The pointer holds until the window's destruction is handled or forgetWindows() is called; an
// unknown window gives null.
const XSession::WindowState* XSession::state(WindowId window) const
{
    const auto found = windows_.find(window);
    return found == windows_.end() ? nullptr : &found->second;
}

void XSession::ping(WindowId window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocolsAtom_;
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(pingAtom_);
    // A running number stands where the protocol has a timestamp; the client echoes it, which
    // tells the answers apart.
    event.xclient.data.l[1] = ++pingsSent_;
    event.xclient.data.l[2] = long(window);
    // With an empty event mask the server delivers to the client that created the window, whatever
    // events it selected.
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
}

bool XSession::pingAndWait(WindowId window, std::chrono::milliseconds timeout)
{
    ping(window);
    const long sent = pingsSent_;
    return waitUntil([this, sent] { return lastAnswer_ >= sent; }, timeout);
}

void XSession::focus(WindowId window)
{
    // The window must be viewable; otherwise the server reports an error, which the handler drops,
    // and the focus stays where it was.
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    XFlush(display_);
}

void XSession::pressKey(const char* keysymName)
{
    // No modifier is pressed, so a keysym that needs Shift arrives as its key's unshifted one.
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysymName));
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XFlush(display_);
}

void XSession::click(WindowId window, int x, int y)
{
    pointAt(window, x, y);
    pressButton();
}

void XSession::pointAt(WindowId window, int x, int y)
{
    // XTEST moves in root coordinates: for a window at (100, 50), the point (10, 10) gives a
    // motion to (112, 62), then to (110, 60).
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display_, window, root_, x, y, &rootX, &rootY, &child);
    // A hand comes to the point from beside it: a pointer already there would move no more,
    // and the window would see no motion before the press.
    XTestFakeMotionEvent(display_, DefaultScreen(display_), rootX + 2, rootY + 2, CurrentTime);
    XTestFakeMotionEvent(display_, DefaultScreen(display_), rootX, rootY, CurrentTime);
    XFlush(display_);
}

void XSession::pressButton()
{
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XFlush(display_);
}

void XSession::flush()
{
    XFlush(display_);
}
