#include "tests/support/XSession.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

// The console of the real program: opened from the main window's menu, its
// music page plays, pauses and stops the stage music, its information page
// shows the machine's facts.

namespace {

const QString kMainTitle = QStringLiteral("TavrelonKDQ Ver 0.7");
const QString kConsoleTitle = QStringLiteral("DodezezirevozU Ver 0.8");

QRect waitForWindow(XSession& x, const QString& title)
{
    QElapsedTimer wait;
    wait.start();
    QRect window;
    while (!window.isValid() && wait.elapsed() < 10000) {
        XSession::sleepMs(100);
        window = x.windowRect(title);
    }
    return window;
}

int whitePixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) > 200;
    return n;
}

} // namespace

TEST(ConsoleEndToEnd, MusicPageDrivesTheStageMusic)
{
    XSession x;
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    ASSERT_TRUE(x.startGame());
    const QRect main = waitForWindow(x, kMainTitle);
    ASSERT_TRUE(main.isValid()) << "main window never appeared";
    XSession::sleepMs(500);

    // "ｼｽﾃﾑ情報" in the menu bar, just above the 640×480 client area.
    x.click(main.left() + 168, main.bottom() + 1 - 480 - 10);
    const QRect console = waitForWindow(x, kConsoleTitle);
    ASSERT_TRUE(console.isValid()) << "the console never appeared";
    EXPECT_EQ(console.size(), QSize(412, 230));
    auto at = [&](int cx, int cy) { return QPoint(console.left() + cx, console.top() + cy); };
    auto status = [&] { return x.screenshot().copy(QRect(at(234, 88), QSize(149, 26))); };

    x.click(at(156, 170).x(), at(156, 170).y());  // "音源設定(&B)"
    XSession::sleepMs(300);
    EXPECT_EQ(whitePixels(status()), 0);
    x.click(at(234, 138).x(), at(234, 138).y());  // play
    XSession::sleepMs(500);
    const QImage playing = status();
    EXPECT_GT(whitePixels(playing), 100) << "no MIDIPLAY";
    x.click(at(266, 138).x(), at(266, 138).y());  // pause
    XSession::sleepMs(300);
    const QImage paused = status();
    EXPECT_GT(whitePixels(paused), whitePixels(playing)) << "MIDIPAUSE is the longer text";
    x.click(at(298, 138).x(), at(298, 138).y());  // stop
    XSession::sleepMs(300);
    EXPECT_EQ(whitePixels(status()), 0);

    x.click(at(256, 170).x(), at(256, 170).y());  // "情報(&S)"
    XSession::sleepMs(300);
    const QImage values = x.screenshot().copy(QRect(at(178, 35), QSize(222, 82)));
    EXPECT_GT(whitePixels(values), 150) << "no values on the information page";

    x.click(at(356, 170).x(), at(356, 170).y());  // "終了(&X)" hides the console only
    XSession::sleepMs(300);
    EXPECT_FALSE(x.windowRect(kConsoleTitle).isValid());
    EXPECT_TRUE(x.running());
}
