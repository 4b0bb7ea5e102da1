#include "startup/DesktopSession.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Sets the three display variables for one case and puts the test program's own back after.
class DisplayVariables {
public:
    DisplayVariables()
    {
        for (int i = 0; i < 3; ++i)
            saved_[i] = qgetenv(kNames[i]);
    }
    ~DisplayVariables()
    {
        for (int i = 0; i < 3; ++i)
            set(kNames[i], saved_[i]);
    }
    static void set(const char* name, const QByteArray& value)
    {
        // Empty means unset here: an empty string in the case table removes the variable, and one
        // that was set but empty before the test comes back as unset.
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

private:
    static constexpr const char* kNames[3] = {"WAYLAND_DISPLAY", "DISPLAY", "QT_QPA_PLATFORM"};
    QByteArray saved_[3];
};

TEST(DesktopSession, OnWaylandX11IsAskedForWhenXWaylandIsThereAndAChosenPlatformIsKept)
{
    struct Case {
        const char* name;
        QByteArray wayland, display, platform, expected;
    };
    // The compositor's socket: only a name that leads to one is a Wayland to fall back to.
    QTemporaryDir runtime;
    const QByteArray socket = QFile::encodeName(runtime.filePath(QStringLiteral("wayland-0")));
    QFile(runtime.filePath(QStringLiteral("wayland-0"))).open(QIODevice::WriteOnly);
    const Case cases[] = {
        {"Wayland with XWayland", socket, ":0", "", "xcb;wayland"},
        {"a Wayland that cannot be reached, with XWayland", "miltena-gone-0", ":0", "", "xcb"},
        {"Wayland without XWayland", "wayland-0", "", "", ""},
        {"X11 alone", "", ":0", "", ""},
        {"the user's own choice on Wayland", "wayland-0", ":0", "wayland", "wayland"},
        {"tests offscreen", "wayland-0", ":0", "offscreen", "offscreen"},
    };
    for (const Case& c : cases) {
        DisplayVariables restore;
        DisplayVariables::set("WAYLAND_DISPLAY", c.wayland);
        DisplayVariables::set("DISPLAY", c.display);
        DisplayVariables::set("QT_QPA_PLATFORM", c.platform);
        preferX11OnWayland();
        EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), c.expected) << c.name;
    }
}

}  // namespace
