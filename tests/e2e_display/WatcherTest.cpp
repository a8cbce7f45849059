#include "platform/display/Watcher.h"
#include "tests/e2e_display/ServerGrabs.h"
#include "tests/support/XSession.h"

#include <QRect>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable failures.
static void PrintTo(const QString& s, std::ostream* out) { *out << s.toStdString(); }
static void PrintTo(const QRect& r, std::ostream* out)
{
    *out << r.width() << 'x' << r.height() << '+' << r.x() << '+' << r.y();
}

namespace {

using platform::display::Area;
using platform::display::Watcher;

const QString kDesktop = QStringLiteral("1280x1024+0+0");
const QString kGame = QStringLiteral("640x480+0+0");
const Area kWindow{100, 100, 640, 480};
const QRect kSwitched(0, 0, 640, 480);
// Long enough for any answer of a running watcher, short enough to wait out.
constexpr int kReplyTimeoutMs = 2000;

QRect rect(const Area& a) { return {a.x, a.y, a.width, a.height}; }

// Not even a zombie is left of the process.
bool reaped(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// Xorg's dummy driver, whose display the watchers forked here switch.
class WatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x.ok()) << x.error().toStdString();
        qputenv("DISPLAY", x.display().toLocal8Bit());
        ASSERT_EQ(x.outputMode(), kDesktop);
    }

    XSession x{XServer::XorgDummy};
};

TEST_F(WatcherTest, AnAnswerThatComesLateIsNeverTakenForALaterOne)
{
    struct Case {
        const char* name;
        bool switchedFirst; // stopped during the restore rather than the switch
    };
    for (const Case& c : {Case{"stopped while switching", false}, Case{"stopped while restoring", true}}) {
        SCOPED_TRACE(c.name);
        Watcher watcher(kReplyTimeoutMs);
        if (c.switchedFirst) {
            ASSERT_EQ(rect(watcher.enter(kWindow)), kSwitched);
        }
        ::kill(watcher.pid(), SIGSTOP);
        if (c.switchedFirst) {
            watcher.restore();
            EXPECT_EQ(x.outputMode(), kDesktop) << "a silent watcher kept the monitor at 640x480";
        } else {
            EXPECT_TRUE(watcher.enter(kWindow).empty());
        }
        ::kill(watcher.pid(), SIGCONT);
        // Ample time for the late request, and whatever follows it, to be done.
        XSession::sleepMs(1500);
        EXPECT_EQ(x.outputMode(), kDesktop) << "the monitor is at 640x480 while the game believes otherwise";

        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            EXPECT_EQ(rect(watcher.enter(kWindow)), kSwitched);
            EXPECT_EQ(x.outputMode(), kGame);
            watcher.restore();
            EXPECT_EQ(x.outputMode(), kDesktop);
        }
    }
}

TEST_F(WatcherTest, AWatcherKilledWhileSwitchedLeavesNoMonitorAt640x480AndNoZombie)
{
    for (const bool leave : {true, false}) {
        SCOPED_TRACE(leave ? "leaving full screen" : "ending the program");
        auto watcher = std::make_unique<Watcher>(kReplyTimeoutMs);
        ASSERT_EQ(rect(watcher->enter(kWindow)), kSwitched);
        const pid_t pid = watcher->pid();
        ::kill(pid, SIGKILL);
        if (leave) {
            watcher->restore();
            EXPECT_EQ(x.outputMode(), kDesktop);
            EXPECT_TRUE(reaped(pid));
            // With no watcher to give the mode back should the game be killed, no new switch.
            EXPECT_TRUE(watcher->enter(kWindow).empty());
            EXPECT_EQ(x.outputMode(), kDesktop);
        }
        watcher.reset();
        EXPECT_EQ(x.outputMode(), kDesktop);
        EXPECT_TRUE(reaped(pid));
    }
}

// A watcher stopped inside a server grab would freeze every program on the
// desktop, the game among them, until it went on.
TEST_F(WatcherTest, SwitchingAndRestoringNeverGrabTheServer)
{
    ServerGrabs grabs(x.display().toLocal8Bit());
    ASSERT_TRUE(grabs.ok()) << "the X server records no requests";
    {
        Watcher watcher(kReplyTimeoutMs);
        ASSERT_EQ(rect(watcher.enter(kWindow)), kSwitched);
        watcher.restore();
        ASSERT_EQ(rect(watcher.enter(kWindow)), kSwitched);
        // Gone: the game gives the mode back through its own connection.
        ::kill(watcher.pid(), SIGKILL);
        watcher.restore();
        EXPECT_EQ(x.outputMode(), kDesktop);
    }
    EXPECT_EQ(grabs.count(), 0);
}

TEST_F(WatcherTest, EndingTheProgramWaitsUntilTheWatcherHasGivenTheModeBack)
{
    auto watcher = std::make_unique<Watcher>(kReplyTimeoutMs);
    ASSERT_EQ(rect(watcher->enter(kWindow)), kSwitched);
    const pid_t pid = watcher->pid();
    watcher.reset();
    EXPECT_EQ(x.outputMode(), kDesktop);
    EXPECT_TRUE(reaped(pid));
}

} // namespace
