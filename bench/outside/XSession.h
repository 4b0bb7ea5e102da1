#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

// A client of the benchmark's own X server that watches what every other client does: the
// top-level windows they create and map, the first and every later damage (drawing) of
// each, and the answers to pings. It also gives input as a user does, through XTEST.
class XSession {
public:
    using Clock = std::chrono::steady_clock;
    using WindowId = unsigned long;

    struct WindowState {
        std::string title;
        bool mapped = false;
        Clock::time_point mappedAt{};
        Clock::time_point firstDamageAt{};
        long damages = 0;  // rectangles drawn since the window was created
    };

    // Throws std::runtime_error when the display cannot be opened or lacks DAMAGE or XTEST.
    explicit XSession(const std::string& display);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // Handles events until done() holds or the time runs out; false on time-out.
    bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
    // Waits on the descriptor alone (an inotify one, say) until done() holds; false on
    // time-out. The X events meanwhile stay queued for the next wait: handling them first
    // (a window repainted, a message box mapped and its title asked for) would delay
    // noticing what the descriptor reports.
    bool waitForDescriptor(int fd, const std::function<bool()>& done, std::chrono::milliseconds timeout);

    // The first mapped top-level window with that title, 0 when there is none yet.
    WindowId mappedWindow(const std::string& title) const;
    // A window mapped at or after the time and still mapped, 0 when there is none.
    WindowId mappedSince(Clock::time_point since) const;
    const WindowState* state(WindowId window) const;
    // Forgets every window seen so far, so the next start is watched on its own.
    void forgetWindows() { windows_.clear(); }

    // Asks the window's client for a _NET_WM_PING answer; the client answers from its event
    // loop, so an answer means every event sent before was handled and its drawing done.
    void ping(WindowId window);
    // Pings and waits for the answer; false on time-out.
    bool pingAndWait(WindowId window, std::chrono::milliseconds timeout);

    void focus(WindowId window);
    void pressKey(const char* keysymName);
    // Moves the pointer to a point of the window and presses and releases the left button.
    void click(WindowId window, int x, int y);
    // The two halves of a click: the pointer brought to the point, then the button pressed
    // and released where it is.
    void pointAt(WindowId window, int x, int y);
    void pressButton();
    void flush();

private:
    void handlePending();
    void handleEvent(void* event);

    struct _XDisplay* display_ = nullptr;
    int damageEventBase_ = 0;
    unsigned long root_ = 0;
    unsigned long protocolsAtom_ = 0;
    unsigned long pingAtom_ = 0;
    unsigned long nameAtom_ = 0;
    unsigned long utf8Atom_ = 0;
    long pingsSent_ = 0;
    long lastAnswer_ = 0;
    std::map<WindowId, WindowState> windows_;
};
