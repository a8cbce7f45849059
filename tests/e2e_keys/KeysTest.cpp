#include "tests/support/BoardReading.h"
#include "tests/support/GoldenShuffle.h"
#include "tests/support/PictureDifference.h"
#include "tests/support/XSession.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

// The real program under a real window manager: a round played with the keys
// alone, and a round that pauses itself when the player minimises the window
// or turns to another program.

namespace {

const QString kTitle = QStringLiteral("TavrelonKDQ Ver 0.7");

class Keys : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x.ok()) << x.error().toStdString();
        ASSERT_TRUE(x.startWindowManager()) << "openbox did not come up";
        ASSERT_TRUE(x.startGame());
        ASSERT_TRUE(x.waitForWindow(kTitle, 10000).isValid()) << "main window never appeared";
        id = x.xdotool({"search", "--onlyvisible", "--name", "^" + kTitle + "$"}).split('\n', Qt::SkipEmptyParts).value(0);
        stage = QImage(x.dataPath("001.bmp")).convertToFormat(QImage::Format_RGB32);
        frame = QImage(x.dataPath("Window1.bmp")).convertToFormat(QImage::Format_RGB32);
        activateGame();
        // The pointer rests off the board, so only the keys move the spotlight.
        x.xdotool({"mousemove", "0", "0"});
        std::vector<int> solved(36);
        for (int cell = 0; cell < 36; ++cell)
            solved[cell] = cell + 1;
        ASSERT_TRUE(XSession::waitFor([&] { return pieces() == solved; }, 10000)) << "the board never showed the stage";
    }

    void activateGame() { x.xdotool({"windowactivate", "--sync", id}); }
    // The window called `title` has the keyboard: a key typed now reaches it.
    bool waitForActive(const QString& title)
    {
        return XSession::waitFor([&] { return x.xdotool({"getactivewindow", "getwindowname"}).trimmed() == title; }, 5000);
    }
    // The client area: the bottom 640×480 of the window, under its menu bar.
    QPoint client()
    {
        const QRect area = x.clientRect(id);
        return {area.left(), area.bottom() + 1 - 480};
    }
    QImage boardShot() { return x.screenshot().copy(QRect(client() + QPoint(158, 88), QSize(324, 324))); }
    QImage clockShot() { return x.screenshot().copy(QRect(client() + QPoint(285, 20), QSize(72, 48))); }
    std::vector<int> pieces() { return arrangement(boardShot(), stage); }
    bool stopShown()
    {
        const QImage board = boardShot();
        int white = 0;
        for (int y = 100; y < 324; ++y)
            for (int x0 = 35; x0 < 324; ++x0)
                white += board.pixel(x0, y) == qRgb(255, 255, 255) && frame.pixel(x0, y) != qRgb(255, 255, 255);
        return meanDifference(board.copy(0, 0, 324, 90), frame.copy(0, 0, 324, 90)) < 1.0 && white > 500;
    }
    // Return on the waiting board; the shuffled board once it is handed over.
    void startWithReturn()
    {
        x.key("Return");
        ASSERT_TRUE(XSession::waitFor([&] { return pieces() == kGoldenShuffle; }, 10000)) << "the round did not start";
    }
    // The clock shows the same for longer than three of its ticks.
    bool clockFrozen()
    {
        // A clock that stands can only be seen by watching it a while.
        const QImage before = clockShot();
        XSession::sleepMs(1500);
        return clockShot() == before;
    }
    bool clockRuns()
    {
        const QImage before = clockShot();
        return XSession::waitFor([&] { return clockShot() != before; }, 3000);
    }

    XSession x;
    QString id;
    QImage stage, frame;
};

} // namespace

TEST_F(Keys, ARoundStartsAndTwoSwapsAreMadeWithTheKeysAlone)
{
    startWithReturn();
    std::vector<int> expected = kGoldenShuffle;
    // Cell 0 with cell 6 (one to the right), then cell 7 with cell 9.
    for (const char* k : {"Return", "Right", "Return"})
        x.key(k);
    std::swap(expected[0], expected[6]);
    EXPECT_TRUE(XSession::waitFor([&] { return pieces() == expected; }, 5000)) << "the first swap did not show";
    for (const char* k : {"Down", "Return", "Down", "Down", "Return"})
        x.key(k);
    std::swap(expected[7], expected[9]);
    EXPECT_TRUE(XSession::waitFor([&] { return pieces() == expected; }, 5000)) << "the second swap did not show";
}

// A tap of Alt leaves the keys with the game: the board's keys and Escape
// work as before, instead of going to the menu bar.
TEST_F(Keys, AfterAltIsTappedTheKeysStillPlayAndEscapeStillAsksToQuit)
{
    startWithReturn();
    x.key("alt");
    std::vector<int> expected = kGoldenShuffle;
    for (const char* k : {"Return", "Right", "Return"})
        x.key(k);
    std::swap(expected[0], expected[6]);
    EXPECT_TRUE(XSession::waitFor([&] { return pieces() == expected; }, 5000)) << "the swap did not show";
    EXPECT_FALSE(x.windowRect(QStringLiteral("確認")).isValid()) << "Return asked to quit";

    x.key("alt");
    x.key("Escape");
    EXPECT_TRUE(x.waitForWindow(QStringLiteral("確認"), 5000).isValid()) << "Escape did not ask to quit";
}

// The keys on ギブアップ never give the round away by chance: Space, Space
// pauses and resumes; Return asks with いいえ chosen, so a second Return goes
// on; only いいえ turned to はい gives up. After each answer the board has the
// keys, and Return in the new round picks a piece.
TEST_F(Keys, TheKeysOnGiveUpNeverGiveTheRoundAwayByChance)
{
    startWithReturn();
    x.key("Tab");
    x.key("space");
    EXPECT_TRUE(XSession::waitFor([&] { return stopShown(); }, 3000)) << "Space did not pause";
    EXPECT_FALSE(x.windowRect(QStringLiteral("確認")).isValid()) << "Space asked to give up";
    x.key("space");
    EXPECT_TRUE(XSession::waitFor([&] { return pieces() == kGoldenShuffle; }, 3000)) << "the board is not as before";
    EXPECT_FALSE(x.windowRect(QStringLiteral("確認")).isValid()) << "Space asked to give up";
    EXPECT_TRUE(clockRuns());

    // A swap, to tell the round going on from a new one.
    std::vector<int> expected = kGoldenShuffle;
    for (const char* k : {"Return", "Right", "Return"})
        x.key(k);
    std::swap(expected[0], expected[6]);
    ASSERT_TRUE(XSession::waitFor([&] { return pieces() == expected; }, 5000)) << "the board did not have the keys";

    x.key("Tab");
    x.key("Return");
    ASSERT_TRUE(waitForActive(QStringLiteral("確認"))) << "Return on ギブアップ asked nothing";
    x.key("Return");
    ASSERT_TRUE(waitForActive(kTitle)) << "the question stayed";
    EXPECT_TRUE(XSession::waitFor([&] { return pieces() == expected; }, 5000)) << "a second Return gave up";

    x.key("Tab");
    x.key("Return");
    ASSERT_TRUE(waitForActive(QStringLiteral("確認")));
    x.key("Tab"); // to はい
    x.key("Return");
    ASSERT_TRUE(waitForActive(kTitle)) << "the question stayed";
    // Given up: a new round, shuffled by the same script, without the swap.
    EXPECT_TRUE(XSession::waitFor([&] { return pieces() == kGoldenShuffle; }, 10000)) << "the round was not given up";
    EXPECT_TRUE(clockRuns());

    std::vector<int> again = kGoldenShuffle;
    for (const char* k : {"Return", "Right", "Return"})
        x.key(k);
    std::swap(again[0], again[6]);
    EXPECT_TRUE(XSession::waitFor([&] { return pieces() == again; }, 5000)) << "Return in the new round picked nothing";
    EXPECT_FALSE(x.windowRect(QStringLiteral("確認")).isValid()) << "Return in the new round asked";
}

// Alt+F4 held a moment repeats, and the window manager's second close went
// to the quit question it had opened, answering いいえ for the player. The
// question now waits for its keys: Return quits, saving.
TEST_F(Keys, AHeldAltF4LeavesTheQuitQuestionToReturn)
{
    const QString save = x.dataPath(QStringLiteral("SeveData.wqr"));
    QFile::remove(save); // read at start; written again on quitting
    x.xdotool({"keydown", "alt+F4"});
    XSession::sleepMs(900); // past the keyboard's repeat delay
    x.xdotool({"keyup", "alt+F4"});
    ASSERT_TRUE(waitForActive(QStringLiteral("確認"))) << "the quit question did not stay";
    x.key("Return");
    EXPECT_EQ(x.waitForExit(5000), 0) << "Return did not quit";
    EXPECT_TRUE(QFile::exists(save)) << "quit without saving";
}

TEST_F(Keys, MinimisingPausesTheRoundAndSpaceResumesIt)
{
    startWithReturn();
    ASSERT_TRUE(clockRuns());
    x.xdotool({"windowminimize", "--sync", id});
    // Nothing of an unmapped window shows that the game read its new state;
    // given back at once, it might read the state it is restored to.
    XSession::sleepMs(1000);
    x.xdotool({"windowactivate", "--sync", id});
    ASSERT_TRUE(XSession::waitFor([&] { return x.windowRect(kTitle).isValid(); }, 5000)) << "the window did not come back";
    EXPECT_TRUE(XSession::waitFor([&] { return stopShown(); }, 3000)) << "the board is not covered";
    EXPECT_TRUE(clockFrozen());

    x.key("space");
    EXPECT_TRUE(XSession::waitFor([&] { return pieces() == kGoldenShuffle; }, 3000)) << "the board did not come back";
    EXPECT_TRUE(clockRuns());
}

TEST_F(Keys, AnotherProgramTakingTheKeyboardPausesTheRoundButTheConsoleDoesNot)
{
    startWithReturn();
    // The game's own console takes the keyboard: the round goes on.
    x.key("alt+s");
    const QString console = QStringLiteral("DodezezirevozU Ver 0.8");
    ASSERT_TRUE(x.waitForWindow(console, 5000).isValid()) << "no console";
    EXPECT_TRUE(clockRuns());
    // Out of the way of the board, to see it below.
    const QString consoleId = x.xdotool({"search", "--onlyvisible", "--name", "^" + console + "$"}).split('\n', Qt::SkipEmptyParts).value(0);
    x.xdotool({"windowmove", "--sync", consoleId, "0", "700"});
    EXPECT_TRUE(XSession::waitFor([&] { return pieces() == kGoldenShuffle; }, 3000)) << "the board is not in sight";

    QProcess other;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", x.display());
    other.setProcessEnvironment(env);
    other.start("xmessage", {"-title", "other program", "another program"});
    ASSERT_TRUE(other.waitForStarted(5000));
    ASSERT_TRUE(x.waitForWindow("other program", 5000).isValid()) << "xmessage never appeared";
    const QString otherId = x.xdotool({"search", "--onlyvisible", "--name", "^other program$"}).split('\n', Qt::SkipEmptyParts).value(0);
    x.xdotool({"windowactivate", "--sync", otherId});
    EXPECT_TRUE(XSession::waitFor([&] { return stopShown(); }, 5000)) << "the round was not paused";
    EXPECT_TRUE(clockFrozen());

    activateGame();
    x.xdotool({"mousemove", "0", "0"});
    EXPECT_TRUE(stopShown()) << "coming back resumes nothing";
    x.key("space");
    EXPECT_TRUE(XSession::waitFor([&] { return pieces() == kGoldenShuffle; }, 3000));
    EXPECT_TRUE(clockRuns());
    other.kill();
    other.waitForFinished(3000);
}
