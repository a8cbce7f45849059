#include "platform/Surface.h"
#include "tests/support/PictureDifference.h"
#include "tests/support/XSession.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QImage splashPicture()
{
    QFile file(QStringLiteral(TAVRELON_RES_DIR "/splash.jpg"));
    file.open(QIODevice::ReadOnly);
    platform::Surface s;
    s.loadJpeg(file.readAll(), file.fileName());
    return s.image();
}

const QString kTitle = QStringLiteral("TavrelonKDQ Ver 0.7");

} // namespace

TEST(EndToEnd, SplashThenSolvedBoardThenQuitWithSave)
{
    XSession x;
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    {
        QFile save(x.dataPath("SeveData.wqr"));
        ASSERT_TRUE(save.open(QIODevice::WriteOnly | QIODevice::Truncate));
        save.write("250\r0\r1\r0\r0\r0\rextra");
    }
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(x.startGame());

    // The splash: centred, alone, for about two seconds.
    const QImage splash = splashPicture();
    bool splashSeen = false;
    while (!splashSeen && clock.elapsed() < 1500) {
        XSession::sleepMs(100);
        const QImage shot = x.screenshot();
        splashSeen = meanDifference(shot.copy((shot.width() - 412) / 2, (shot.height() - 230) / 2, 412, 230), splash) < 4;
    }
    ASSERT_TRUE(splashSeen) << "no splash at the centre of the screen";
    EXPECT_FALSE(x.windowRect(kTitle).isValid()) << "main window shown during the splash";

    const QRect window = x.waitForWindow(kTitle, 8000);
    ASSERT_TRUE(window.isValid()) << "main window never appeared";
    EXPECT_GE(clock.elapsed(), 1900);
    XSession::sleepMs(500);

    // The solved board, piece by piece from 001.bmp, in a centred window.
    const QImage shot = x.screenshot();
    EXPECT_NEAR(window.center().x(), shot.width() / 2, 2);
    EXPECT_NEAR(window.center().y(), shot.height() / 2, 2);
    const QPoint client(window.left(), window.bottom() + 1 - 480);
    QImage stage(x.dataPath("001.bmp"));
    stage = stage.convertToFormat(QImage::Format_RGB32);
    for (int cell = 0; cell < 36; ++cell) {
        const int px = 2 + 54 * (cell / 6), py = 2 + 54 * (cell % 6);
        const QImage shown = shot.copy(client.x() + 158 + px, client.y() + 88 + py, 50, 50);
        EXPECT_LT(meanDifference(shown, stage.copy(px, py, 50, 50)), 1.0) << "cell " << cell;
    }

    // Escape asks; Enter answers Yes; the save file is written whole.
    x.xdotool({"mousemove", QString::number(window.center().x()), QString::number(window.center().y())});
    x.key("Escape");
    XSession::sleepMs(800);
    x.key("Return");
    EXPECT_EQ(x.waitForExit(5000), 0);
    QFile save(x.dataPath("SeveData.wqr"));
    ASSERT_TRUE(save.open(QIODevice::ReadOnly));
    EXPECT_EQ(save.readAll(), QByteArray("250\r\n0\r\n1\r\n0\r\n0\r\n0\r\n"));
}

TEST(EndToEnd, AnErrorBoxOutlastingTheSplashStillLeadsToTheGame)
{
    XSession x;
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    ASSERT_TRUE(QFile::remove(x.dataPath("SeveData.wqr")));
    ASSERT_TRUE(x.startGame());
    // The missing save file is reported while the splash's two seconds run out.
    XSession::sleepMs(3500);
    EXPECT_FALSE(x.windowRect(kTitle).isValid());
    x.key("Return");
    EXPECT_TRUE(x.waitForWindow(kTitle, 4000).isValid()) << "the game never appeared after the error box";
}

// A Wayland session whose compositor socket is missing: the game opens its
// windows through XWayland instead of aborting.
TEST(EndToEnd, AMissingWaylandSocketFallsBackToX11)
{
    XSession x;
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    x.setEnv("XDG_SESSION_TYPE", "wayland");
    x.setEnv("WAYLAND_DISPLAY", "wayland-gone");
    ASSERT_TRUE(x.startGame());
    ASSERT_TRUE(x.waitForWindow(kTitle, 10000).isValid()) << "the game never showed its window on X11";
    x.key("Escape");
    XSession::sleepMs(800);
    x.key("Return");
    EXPECT_EQ(x.waitForExit(5000), 0);
}
