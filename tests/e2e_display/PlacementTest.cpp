/*
 * Drives the game on a dummy Xorg display by keys and pointer moves, and judges it by the output
 * mode and window rectangles read back from the server. The fixture brings up the window manager
 * and then the game, and hands a test a framed window at rest with its id in a shared field. The
 * tests switch with F2, then wait for the mode first and the window's rectangle second, since the
 * two may settle at different times.
 */
#include "rules/ScreenGeometry.h"
#include "tests/support/XSession.h"

#include <gtest/gtest.h>

// Under a window manager that frames the window, a trip through full screen
// gives the window back where it was, and a window opened from full screen is
// centred on the desktop the player sees once the mode has come back.

namespace {

const QString kTitle = QStringLiteral("TavrelonKDQ Ver 0.7");
const QString kConsoleTitle = QStringLiteral("DodezezirevozU Ver 0.8");
const QString kDesktop = QStringLiteral("1280x1024+0+0");
const QString kGame = QStringLiteral("640x480+0+0");

// xdotool prints one id per line and the first is taken; with no match the result is an empty
// string.
QString windowId(XSession& x, const QString& title)
{
    return x.xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                      QLatin1Char('^') + title + QLatin1Char('$')})
        .split('\n', Qt::SkipEmptyParts)
        .value(0);
}

class Placement : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x.ok()) << x.error().toStdString();
        ASSERT_EQ(x.outputMode(), kDesktop);
        ASSERT_TRUE(x.startWindowManager()) << "openbox did not come up";
        ASSERT_TRUE(x.startGame());
        ASSERT_TRUE(x.waitForWindow(kTitle, 10000).isValid());
        id = windowId(x, kTitle);
        ASSERT_FALSE(id.isEmpty());
        // The manager has framed the window once it stands inside the screen's frame.
        ASSERT_TRUE(XSession::waitFor([&] { return x.clientRect(id).top() > 0; }, 5000));
        // A position read while the manager still moves the window would be a false reference for
        // the round trips.
        ASSERT_TRUE(x.waitForStableGeometry(id, 5000)) << "the window never came to rest";
    }

    void pressInGame(const QString& key)
    {
        // The window is looked up by title again, because `id` still holds the value from before
        // the switch.
        x.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), windowId(x, kTitle)});
        x.key(key);
    }

    bool waitForMode(const QString& mode) { return XSession::waitFor([&] { return x.outputMode() == mode; }, 5000); }
    bool waitForFullScreen()
    {
        return XSession::waitFor([&] { return x.clientRect(windowId(x, kTitle)) == QRect(0, 0, 640, 480); }, 5000);
    }

    XSession x{XServer::XorgDummy};
    QString id;
};

} // namespace

TEST_F(Placement, RoundTripsThroughFullScreenLeaveTheWindowWhereItWas)
{
    // Taken once, ahead of the loop, so that a small drift per trip adds up and shows instead of
    // being measured against the trip before.
    const QRect before = x.clientRect(id);
    ASSERT_EQ(before.width(), 640);
    for (int trip = 1; trip <= 3; ++trip) {
        pressInGame(QStringLiteral("F2"));
        ASSERT_TRUE(waitForMode(kGame)) << "trip " << trip;
        ASSERT_TRUE(waitForFullScreen()) << "trip " << trip;
        pressInGame(QStringLiteral("F2"));
        ASSERT_TRUE(waitForMode(kDesktop)) << "trip " << trip;
        id = windowId(x, kTitle);
        EXPECT_TRUE(XSession::waitFor([&] { return x.clientRect(id) == before; }, 3000))
            << "trip " << trip << ": at " << x.clientRect(id).x() << "," << x.clientRect(id).y() << ", was at "
            << before.x() << "," << before.y();
    }
}

TEST_F(Placement, TheConsoleOpenedFromFullScreenIsCentredOnTheDesktop)
{
    pressInGame(QStringLiteral("F2"));
    ASSERT_TRUE(waitForMode(kGame));
    ASSERT_TRUE(waitForFullScreen());
    // The strip at the top brings the menu; ｼｽﾃﾑ情報 is its third item.
    const QRect top(0, 0, 640, 30);
    const QImage hidden = x.waitForStableScreenshot(5000, top).copy(top);
    x.xdotool({QStringLiteral("mousemove"), QStringLiteral("100"), QStringLiteral("2")});
    x.xdotool({QStringLiteral("mousemove"), QStringLiteral("100"), QStringLiteral("8")});
    ASSERT_TRUE(x.waitForChange(top, hidden, 5000)) << "the strip never showed its menu";
    pressInGame(QStringLiteral("alt+s"));
    ASSERT_TRUE(waitForMode(kDesktop));
    ASSERT_TRUE(x.waitForWindow(kConsoleTitle, 5000).isValid());
    const QString console = windowId(x, kConsoleTitle);
    QRect shown;
    // Half of 1280x1024. A console centred on the 640x480 mode would sit near (320, 240), 320 +
    // 272 = 592 away, far beyond the 24 allowed.
    const QPoint desktopCentre(640, 512);
    EXPECT_TRUE(XSession::waitFor(
        [&] {
            shown = x.clientRect(console);
            return (shown.center() - desktopCentre).manhattanLength() <= 24;
        },
        3000))
        << "console at " << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
}
