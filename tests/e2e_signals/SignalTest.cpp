/*
 * Drives the built game from outside and judges it by its window, how it ends, its save file and
 * its error output. The signal test needs a display session and goes through it in order: write a
 * save, start, wait for a still board, click, signal, compare the save. The display test starts
 * the program directly, with an environment in which no display can be reached.
 */
#include "tests/support/XSession.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

namespace {

const QString kTitle = QStringLiteral("TavrelonKDQ Ver 0.7");

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // If the open fails, readAll gives an empty array, so a missing save shows up as a mismatch
    // with the expected bytes.
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

// A logout, a service stop or Ctrl+C in the middle of a round, with the music
// playing: the game ends at once with the signal's status and saves nothing.
TEST(EndToEnd, TerminationSignalsEndARoundWithoutSaving)
{
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(number));
        XSession x;
        ASSERT_TRUE(x.ok()) << x.error().toStdString();
        const QByteArray saved = "250\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";
        {
            // The inner scope closes and flushes the save before the game starts and can read it.
            QFile save(x.dataPath("SeveData.wqr"));
            ASSERT_TRUE(save.open(QIODevice::WriteOnly | QIODevice::Truncate));
            save.write(saved);
        }
        ASSERT_TRUE(x.startGame());
        const QRect window = x.waitForWindow(kTitle, 10000);
        ASSERT_TRUE(window.isValid()) << "main window never appeared";
        // QRect::bottom() is top + height - 1, so the client area is measured up from the lower
        // edge, whatever is above it. With top 100 and height 500, bottom is 599 and the board
        // starts at y = 599 + 1 - 480 + 88 = 208.
        const QRect board(window.left() + 158, window.bottom() + 1 - 480 + 88, 324, 324);
        const QImage solved = x.waitForStableScreenshot(5000, board).copy(board);
        x.click(board.left() + 162, board.top() + 162);
        ASSERT_TRUE(x.waitForChange(board, solved, 5000)) << "the round did not start";
        ASSERT_TRUE(x.running());

        x.signal(number);
        EXPECT_EQ(x.waitForSignalEnd(3000), number);
        EXPECT_EQ(readFile(x.dataPath("SeveData.wqr")), saved);
    }
}

// Qt aborts with a core dump when its display is away; the game says which
// display it could not open and fails.
TEST(EndToEnd, AnUnreachableDisplayIsReportedInOneLine)
{
    QTemporaryDir runtime;
    const struct {
        const char* display;
        const char* wayland;
        const char* message;
    } cases[] = {
        {":4711", "", "cannot open display :4711"},
        {"", "wayland-gone", "cannot open Wayland display wayland-gone"},
    };
    for (const auto& c : cases) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLatin1(c.wayland));
        env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        QProcess game;
        game.setProcessEnvironment(env);
        game.start(QStringLiteral(TAVRELON_PROGRAM), {});
        ASSERT_TRUE(game.waitForFinished(10000));
        // An abort would count as CrashExit, so this must hold before the exit code means
        // anything.
        EXPECT_EQ(game.exitStatus(), QProcess::NormalExit) << c.message;
        EXPECT_EQ(game.exitCode(), 1) << c.message;
        const QString error = QString::fromLocal8Bit(game.readAllStandardError());
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.message))) << error.toStdString();
        EXPECT_EQ(error.count(QLatin1Char('\n')), 1) << error.toStdString();
    }
}
