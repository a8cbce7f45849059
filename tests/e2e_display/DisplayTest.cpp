#include "tests/support/PictureDifference.h"
#include "tests/support/XSession.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <csignal>
#include <gtest/gtest.h>

namespace {

const QString kTitle = QStringLiteral("TavrelonKDQ Ver 0.7");

// Polls until the output shows `mode`; returns what it showed last.
QString waitForMode(XSession& x, const QString& mode, int ms)
{
    QString now;
    XSession::waitFor([&] { return (now = x.outputMode()) == mode; }, ms);
    return now;
}

// Gives the game's window the keyboard, as a click of a window manager would.
void focusGame(XSession& x)
{
    const QString id = x.xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                  QLatin1Char('^') + kTitle + QLatin1Char('$')})
                           .split('\n', Qt::SkipEmptyParts)
                           .value(0);
    x.xdotool({QStringLiteral("windowfocus"), id});
    XSession::waitFor([&] { return x.xdotool({QStringLiteral("getwindowfocus")}).trimmed() == id; }, 3000);
}

void writeSave(XSession& x, const QByteArray& fullScreen)
{
    QFile save(x.dataPath(QStringLiteral("SeveData.wqr")));
    save.open(QIODevice::WriteOnly | QIODevice::Truncate);
    save.write("0\r\n" + fullScreen + "\r\n0\r\n0\r\n0\r\n0\r\n");
}

QRect clientArea(const QRect& window) { return {window.left(), window.bottom() + 1 - 480, 640, 480}; }
QImage clientOf(XSession& x, const QRect& window) { return x.screenshot().copy(clientArea(window)); }

// Whether the process is gone or only waits to be reaped.
bool dead(const QString& pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

} // namespace

TEST(EndToEndDisplay, TheDesktopModeComesBackHoweverTheGameEnds)
{
    XSession x(XServer::XorgDummy);
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    const QString desktop = x.outputMode();
    ASSERT_EQ(desktop, QStringLiteral("1280x1024+0+0"));
    const QString game = QStringLiteral("640x480+0+0");

    ASSERT_TRUE(x.startGame());
    const QRect window = x.waitForWindow(kTitle, 8000);
    ASSERT_TRUE(window.isValid());
    const QImage windowed = x.waitForStableScreenshot(5000, clientArea(window)).copy(clientArea(window));

    // F2: the monitor runs 640×480 and shows the whole scene, unscaled.
    focusGame(x);
    x.key(QStringLiteral("F2"));
    EXPECT_EQ(waitForMode(x, game, 3000), game);
    XSession::waitFor([&] { return meanDifference(x.screenshot().copy(0, 0, 640, 480), windowed) < 4.0; }, 5000);
    EXPECT_LT(meanDifference(x.screenshot().copy(0, 0, 640, 480), windowed), 4.0);

    // F2 again: exactly the desktop's mode, and the window where it was.
    focusGame(x);
    x.key(QStringLiteral("F2"));
    EXPECT_EQ(waitForMode(x, desktop, 3000), desktop);
    EXPECT_EQ(x.waitForWindow(kTitle, 3000), window);

    // Quitting in full screen gives the mode back and keeps the choice.
    focusGame(x);
    x.key(QStringLiteral("F2"));
    ASSERT_EQ(waitForMode(x, game, 3000), game);
    focusGame(x);
    x.key(QStringLiteral("Escape"));
    ASSERT_TRUE(x.waitForFocus(QStringLiteral("確認"), 5000)) << "no quit question";
    x.key(QStringLiteral("Return"));
    EXPECT_EQ(x.waitForExit(5000), 0);
    EXPECT_EQ(waitForMode(x, desktop, 3000), desktop);
    QFile save(x.dataPath(QStringLiteral("SeveData.wqr")));
    ASSERT_TRUE(save.open(QIODevice::ReadOnly));
    EXPECT_EQ(save.readAll().split('\n').value(1), QByteArray("1\r"));

    // The next start returns to full screen; SIGTERM and SIGKILL still give the mode back.
    for (int sig : {SIGTERM, SIGKILL}) {
        ASSERT_TRUE(x.startGame());
        ASSERT_EQ(waitForMode(x, game, 8000), game) << "signal " << sig;
        ::kill(pid_t(x.gamePid()), sig);
        x.waitForExit(5000);
        EXPECT_FALSE(x.running()) << "signal " << sig;
        EXPECT_EQ(waitForMode(x, desktop, 3000), desktop) << "signal " << sig;
    }
}

TEST(EndToEndDisplay, AWatcherKilledInFullScreenStillLeavesTheDesktopItsMode)
{
    XSession x(XServer::XorgDummy);
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    const QString desktop = x.outputMode();
    writeSave(x, "1");
    ASSERT_TRUE(x.startGame());
    ASSERT_EQ(waitForMode(x, QStringLiteral("640x480+0+0"), 8000), QStringLiteral("640x480+0+0"));

    // The game's only child is the watcher.
    const QString game = QString::number(x.gamePid());
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(game));
    ASSERT_TRUE(children.open(QIODevice::ReadOnly));
    const QString watcher = QString::fromLatin1(children.readAll()).split(' ', Qt::SkipEmptyParts).value(0);
    ASSERT_FALSE(watcher.isEmpty());
    ::kill(pid_t(watcher.toInt()), SIGKILL);
    ASSERT_TRUE(XSession::waitFor([&] { return dead(watcher); }, 3000)) << "the watcher outlived SIGKILL";

    focusGame(x);
    x.key(QStringLiteral("F2"));
    EXPECT_EQ(waitForMode(x, desktop, 3000), desktop);
    EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/") + watcher)) << "the watcher was left a zombie";
    ASSERT_TRUE(x.waitForWindow(kTitle, 3000).isValid());

    // Full screen again: scaled on the desktop's mode, with nothing left to undo a switch.
    focusGame(x);
    x.key(QStringLiteral("F2"));
    EXPECT_TRUE(XSession::waitFor([&] { return x.windowRect(kTitle) == QRect(QPoint(0, 0), QSize(1280, 1024)); }, 5000))
        << "the window did not fill the screen";
    EXPECT_EQ(x.outputMode(), desktop);
    focusGame(x);
    x.key(QStringLiteral("Escape"));
    ASSERT_TRUE(x.waitForFocus(QStringLiteral("確認"), 5000)) << "no quit question";
    x.key(QStringLiteral("Return"));
    EXPECT_EQ(x.waitForExit(5000), 0);
    EXPECT_EQ(x.outputMode(), desktop);
}

TEST(EndToEndDisplay, WithoutModeSwitchTheSceneIsScaledAndHelpComesBackToTheWindow)
{
    XSession x(XServer::XvfbWithoutRandr, {1280, 720});
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    // The desktop's opener is a program on the path: this one records what it was given.
    QTemporaryDir bin;
    const QString opened = bin.filePath(QStringLiteral("opened.txt"));
    {
        QFile opener(bin.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$OPENED\"\n");
        opener.setPermissions(opener.permissions() | QFile::ExeOwner);
    }
    x.setEnv(QStringLiteral("OPENED"), opened);
    x.setEnv(QStringLiteral("PATH"), bin.path() + QLatin1Char(':') + x.env(QStringLiteral("PATH")));
    writeSave(x, "1");

    ASSERT_TRUE(x.startGame());
    ASSERT_TRUE(x.waitForWindow(kTitle, 8000).isValid());
    XSession::waitFor([&] { return x.windowRect(kTitle) == QRect(0, 0, 1280, 720); }, 5000);
    const QImage full = x.waitForStableScreenshot(5000);
    // 640×480 scaled to the screen's height, 960×720, between black bars of 160.
    EXPECT_EQ(x.windowRect(kTitle), QRect(0, 0, 1280, 720));
    for (const QRect& bar : {QRect(0, 0, 160, 720), QRect(1120, 0, 160, 720)}) {
        QImage black(bar.size(), QImage::Format_RGB32);
        black.fill(Qt::black);
        EXPECT_EQ(meanDifference(full.copy(bar), black), 0.0) << "bar at " << bar.x();
    }
    const QImage scene = full.copy(160, 0, 960, 720).scaled(640, 480, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    // The hidden menu, as a player reaches it: the pointer along the screen's
    // top edge, then the help item's letter. Back to the window first, then the
    // help page through the opener.
    focusGame(x);
    // The pointer's path at a player's pace, not a wait.
    for (int step = 0; step < 6; ++step) {
        x.xdotool({QStringLiteral("mousemove"), QString::number(600 + 7 * step), QStringLiteral("1")});
        XSession::sleepMs(100);
    }
    x.key(QStringLiteral("alt+h"));
    QRect window;
    XSession::waitFor([&] { return QFileInfo(opened).size() > 0 && (window = x.windowRect(kTitle)).width() == 640; }, 5000);
    QFile record(opened);
    ASSERT_TRUE(record.open(QIODevice::ReadOnly)) << "the opener was never started";
    EXPECT_EQ(record.readAll().trimmed(), QUrl::fromLocalFile(x.dataPath(QStringLiteral("Help1.html"))).toEncoded());
    ASSERT_EQ(window.width(), 640);
    XSession::waitFor([&] { return meanDifference(scene, clientOf(x, window)) < 8.0; }, 5000);
    EXPECT_TRUE(x.running()) << "the game outlived its menu strip";
    EXPECT_LT(meanDifference(scene, clientOf(x, window)), 8.0) << "the full screen showed the game's scene";
}
