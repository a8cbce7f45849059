/*
 * Runs platform::DisplayCheck over a table of settings and compares the platform it picks and the
 * reason it gives when it picks none. The sockets share one temporary runtime directory and serve
 * all cases of the table, while the plugins are empty files with the expected names. Each case
 * builds its setting from plain values, runs the check under a watchdog that can free it from a
 * silent socket, and then looks at time, platform and reason.
 */
#include "platform/display/DisplayCheck.h"
#include "tests/support/WaylandSocket.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// The display is chosen before Qt opens one: a compositor's socket that
// answers, one left behind by a compositor that has gone, one that takes the
// connection and says nothing or hangs up, Qt's Wayland plugin present or
// missing, an X server away.

namespace {

// The expected reasons spell this number out, so both must change together.
constexpr const char* kAway = ":4711";  // no X server listens there

// One row of the table. An empty string means the variable is not set; only x11Display may also be
// null. In each row either `chosen` or `problem` is empty, never both.
struct Case {
    const char* name;
    const char* platform;        // QT_QPA_PLATFORM
    const char* waylandDisplay;  // socket name in the runtime directory
    bool plugin;                 // Qt's Wayland and offscreen plugins among the plugin folders
    const char* x11Display;
    const char* chosen;          // the platform handed to Qt
    // Every part must occur somewhere in the reason; their order is not checked.
    QStringList problem;         // parts of the one-line reason, empty when none
};

// Once 8 s have passed, the sockets hang up: a check still waiting on one
// comes back, and the test fails on the time instead of hanging.
class Watchdog {
public:
    // The pointers are copied into the thread but not owned, so the sockets must outlive the
    // watchdog.
    explicit Watchdog(std::vector<WaylandSocket*> sockets)
        : thread_([this, sockets] {
              std::unique_lock lock(mutex_);
              // wait_for returns the predicate's value: true once the destructor has set done_,
              // false when the time runs out first. Because the predicate is tested before
              // waiting, a notification sent before the thread gets here is not lost.
              if (!ended_.wait_for(lock, std::chrono::seconds(8), [this] { return done_; }))
                  for (WaylandSocket* socket : sockets)
                      socket->hangUp();
          })
    {
    }
    // Ends the wait early, so a quick check does not cost the full 8 s. The lock is released
    // before notifying, which lets the woken thread take it at once, and the join is required
    // because destroying a joinable std::thread terminates the program.
    ~Watchdog()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    // Declared last, since members are initialised in this order: the thread uses the mutex, the
    // condition and the flag as soon as it starts.
    std::thread thread_;
};

platform::DisplayCheck checkWithWatchdog(const platform::DisplaySetting& setting, std::vector<WaylandSocket*> sockets)
{
    // Needs a name: an unnamed temporary would be destroyed, and its thread joined, before the
    // check began. As a local it lives until the returned DisplayCheck has been constructed.
    const Watchdog watchdog(std::move(sockets));
    return platform::DisplayCheck(setting);
}

} // namespace

TEST(DisplayCheck, ChoosesWaylandThenX11ElseSaysWhyInOneLine)
{
    QTemporaryDir runtime;
    // The sockets are declared after the directory, so they are destroyed before it is removed.
    WaylandSocket live(runtime.filePath("wayland-live"), WaylandPeer::Compositor);
    WaylandSocket gone(runtime.filePath("wayland-gone"), WaylandPeer::Gone);
    WaylandSocket mute(runtime.filePath("wayland-mute"), WaylandPeer::Mute);
    WaylandSocket hangsUp(runtime.filePath("wayland-hangs-up"), WaylandPeer::HangsUp);
    // The file must still be there, or the "gone" cases would only repeat the missing socket of
    // wayland-0.
    ASSERT_TRUE(QFile::exists(runtime.filePath("wayland-gone")));
    QTemporaryDir withPlugin, withoutPlugin;
    QDir(withPlugin.path()).mkdir("platforms");
    QDir(withoutPlugin.path()).mkdir("platforms");
    // Empty files are enough to count as installed, so these cases hold only while the check goes
    // by the file and does not load it. The other folder keeps an empty "platforms" directory.
    for (const char* name : {"platforms/libqwayland-generic.so", "platforms/libqoffscreen.so"}) {
        QFile plugin(withPlugin.filePath(name));
        ASSERT_TRUE(plugin.open(QIODevice::WriteOnly));
    }

    // With no platform named, a failed Wayland display falls back to X: wayland-mute with a
    // reachable X server gives "xcb" and no reason. Naming "wayland" rules that fallback out. An
    // unset WAYLAND_DISPLAY means wayland-0 only when Wayland is asked for; otherwise the reason
    // speaks of DISPLAY alone. A list is tried from the left, so "wayland;offscreen:foo" on a dead
    // socket yields "offscreen:foo" with its argument kept, and if all entries fail their reasons
    // are joined by "; ".
    const Case cases[] = {
        {"compositor answers", "", "wayland-live", true, kAway, "wayland", {}},
        {"compositor gone, X away", "", "wayland-gone", true, kAway, "",
         {"cannot open Wayland display wayland-gone (no compositor answers at", "cannot open display :4711"}},
        {"socket missing, no X", "", "wayland-0", true, "", "",
         {"cannot open Wayland display wayland-0", "DISPLAY is not set for XWayland"}},
        {"no plugin, no X", "", "wayland-live", false, "", "",
         {"Wayland display wayland-live (Qt's Wayland plugin, package qt6-wayland, is not installed)",
          "DISPLAY is not set"}},
        {"no plugin, X away", "", "wayland-live", false, kAway, "", {"qt6-wayland", "cannot open display :4711"}},
        {"mute socket, X reached", "", "wayland-mute", true, nullptr, "xcb", {}},
        {"mute socket, no X", "", "wayland-mute", true, "", "",
         {"cannot open Wayland display wayland-mute (no compositor answers at", "DISPLAY is not set for XWayland"}},
        {"hung up, X reached", "", "wayland-hangs-up", true, nullptr, "xcb", {}},
        {"hung up, X away", "", "wayland-hangs-up", true, kAway, "",
         {"cannot open Wayland display wayland-hangs-up (no compositor answers at", "cannot open display :4711"}},
        {"nothing set", "", "", true, "", "", {"no display found (DISPLAY is not set)"}},
        {"X away", "", "", true, kAway, "", {"cannot open display :4711 (its X server is not reachable)."}},
        {"offscreen kept", "offscreen", "wayland-gone", true, "", "offscreen", {}},
        {"offscreen without its plugin", "offscreen", "", false, "", "",
         {"QT_QPA_PLATFORM=offscreen: Qt's offscreen plugin is not installed."}},
        {"explicit X checked", "xcb", "wayland-live", true, kAway, "",
         {"QT_QPA_PLATFORM=xcb: cannot open display :4711"}},
        {"explicit X without DISPLAY", "xcb", "wayland-live", true, "", "", {"QT_QPA_PLATFORM=xcb: DISPLAY is not set."}},
        {"explicit X reached", "xcb", "", true, nullptr, "xcb", {}},
        {"explicit Wayland answers", "wayland", "wayland-live", true, "", "wayland", {}},
        {"explicit Wayland without socket", "wayland", "wayland-gone", true, kAway, "",
         {"QT_QPA_PLATFORM=wayland: cannot open Wayland display wayland-gone (no compositor answers at"}},
        {"explicit Wayland, mute", "wayland", "wayland-mute", true, kAway, "",
         {"QT_QPA_PLATFORM=wayland: cannot open Wayland display wayland-mute (no compositor answers at"}},
        {"explicit Wayland, WAYLAND_DISPLAY unset", "wayland", "", true, kAway, "",
         {"QT_QPA_PLATFORM=wayland: cannot open Wayland display wayland-0"}},
        {"explicit Wayland without plugin", "wayland", "wayland-live", false, kAway, "",
         {"QT_QPA_PLATFORM=wayland: cannot use Wayland display wayland-live", "qt6-wayland"}},
        {"unknown platform", "eglfs", "wayland-live", true, kAway, "",
         {"QT_QPA_PLATFORM=eglfs: eglfs is not a display this game can use (xcb, wayland or offscreen)."}},
        {"the first of a list that can work", "wayland;offscreen:foo", "wayland-gone", true, "", "offscreen:foo", {}},
        {"a list where none can work", "wayland;xcb", "", true, "", "",
         {"QT_QPA_PLATFORM=wayland;xcb: cannot open Wayland display wayland-0", "; DISPLAY is not set."}},
        {"a list of two that cannot work", "xcb;eglfs", "", true, kAway, "",
         {"QT_QPA_PLATFORM=xcb;eglfs: cannot open display :4711 (its X server is not reachable); eglfs is not a display this "
          "game can use (xcb, wayland or offscreen)."}},
    };
    for (const Case& c : cases) {
        // A null X display stands for the one the test runs on, when there is one.
        const QString x11 = c.x11Display ? QString::fromLatin1(c.x11Display) : qEnvironmentVariable("DISPLAY");
        // Without an X server to borrow, the rows that expect one to be reached are skipped rather
        // than failed.
        if (!c.x11Display && x11.isEmpty())
            continue;
        const platform::DisplaySetting setting{
            c.platform, c.waylandDisplay, runtime.path(), x11,
            {(c.plugin ? withPlugin : withoutPlugin).path()}};
        // The limit of 4 s lies between the two seconds a silent socket is allowed and the
        // watchdog's 8 s, so a check that returns only because the watchdog hung up still fails.
        QElapsedTimer clock;
        clock.start();
        // Only these two accept a connection without answering; the live socket replies and nobody
        // listens on the gone one.
        const platform::DisplayCheck check = checkWithWatchdog(setting, {&mute, &hangsUp});
        // A socket that gives no answer is given two seconds, no more.
        EXPECT_LT(clock.elapsed(), 4000) << c.name;
        EXPECT_EQ(check.platform(), QString::fromLatin1(c.chosen)) << c.name;
        // Compared in both directions, because the loop over the parts tests nothing when a row
        // expects no reason.
        EXPECT_EQ(check.problem().isEmpty(), c.problem.isEmpty()) << c.name << ": " << check.problem().toStdString();
        EXPECT_FALSE(check.problem().contains('\n')) << c.name;
        for (const QString& part : c.problem)
            EXPECT_TRUE(check.problem().contains(part)) << c.name << ": " << check.problem().toStdString();
    }
}

// A path in WAYLAND_DISPLAY is used as it is, without the runtime directory.
TEST(DisplayCheck, WaylandDisplayMayBeAPath)
{
    QTemporaryDir folder;
    WaylandSocket live(folder.filePath("compositor"), WaylandPeer::Compositor);
    QTemporaryDir plugins;
    QDir(plugins.path()).mkdir("platforms");
    // Opening for writing creates the file, and the temporary closes it at the end of the
    // statement. The name differs from the libqwayland-generic.so used above: either one counts as
    // the Wayland plugin.
    QFile(plugins.filePath("platforms/libqwayland-egl.so")).open(QIODevice::WriteOnly);
    // The runtime directory does not exist and DISPLAY is empty, so neither a path joined to that
    // directory nor a fallback to X could produce "wayland" here.
    const platform::DisplayCheck check({"", folder.filePath("compositor"), "/nonexistent", "", {plugins.path()}});
    EXPECT_EQ(check.platform(), QStringLiteral("wayland")) << check.problem().toStdString();
}
