#include "tests/support/XSession.h"

#include <functional>
#include <gtest/gtest.h>

// The console of the real program: opened from the main window's menu, its
// music page plays, pauses and stops the stage music, its information page
// shows the machine's facts.

namespace {

const QString kMainTitle = QStringLiteral("TavrelonKDQ Ver 0.7");
const QString kConsoleTitle = QStringLiteral("DodezezirevozU Ver 0.8");

QRect waitForWindow(XSession& x, const QString& title) { return x.waitForWindow(title, 10000); }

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
    x.waitForStableScreenshot(5000, main);

    // "ｼｽﾃﾑ情報" in the menu bar, just above the 640×480 client area.
    x.click(main.left() + 168, main.bottom() + 1 - 480 - 10);
    const QRect console = waitForWindow(x, kConsoleTitle);
    ASSERT_TRUE(console.isValid()) << "the console never appeared";
    EXPECT_EQ(console.size(), QSize(412, 230));
    auto at = [&](int cx, int cy) { return QPoint(console.left() + cx, console.top() + cy); };
    auto status = [&] { return x.screenshot().copy(QRect(at(234, 88), QSize(149, 26))); };
    // Polls the status line until `done` holds of its white pixels; the line as last seen.
    auto statusWhen = [&](const std::function<bool(int)>& done) {
        QImage shown;
        XSession::waitFor([&] { return done(whitePixels(shown = status())); }, 5000);
        return shown;
    };

    const QImage firstPage = x.waitForStableScreenshot(5000, console).copy(console);
    x.click(at(156, 170).x(), at(156, 170).y());  // "音源設定(&B)"
    ASSERT_TRUE(x.waitForChange(console, firstPage, 5000)) << "the music page never showed";
    EXPECT_EQ(whitePixels(statusWhen([](int white) { return white == 0; })), 0);
    x.click(at(234, 138).x(), at(234, 138).y());  // play
    const QImage playing = statusWhen([](int white) { return white > 100; });
    EXPECT_GT(whitePixels(playing), 100) << "no MIDIPLAY";
    x.click(at(266, 138).x(), at(266, 138).y());  // pause
    const QImage paused = statusWhen([&](int white) { return white > whitePixels(playing); });
    EXPECT_GT(whitePixels(paused), whitePixels(playing)) << "MIDIPAUSE is the longer text";
    x.click(at(298, 138).x(), at(298, 138).y());  // stop
    EXPECT_EQ(whitePixels(statusWhen([](int white) { return white == 0; })), 0);

    x.click(at(256, 170).x(), at(256, 170).y());  // "情報(&S)"
    const QRect valuesArea(at(178, 35), QSize(222, 82));
    QImage values;
    XSession::waitFor([&] { return whitePixels(values = x.screenshot().copy(valuesArea)) > 150; }, 5000);
    EXPECT_GT(whitePixels(values), 150) << "no values on the information page";

    x.click(at(356, 170).x(), at(356, 170).y());  // "終了(&X)" hides the console only
    EXPECT_TRUE(XSession::waitFor([&] { return !x.windowRect(kConsoleTitle).isValid(); }, 5000));
    EXPECT_TRUE(x.running());
}
