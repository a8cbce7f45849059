#include "platform/pictures/Downscale.h"
#include "platform/pictures/PictureReader.h"
#include "rules/Framing.h"
#include "rules/ScreenGeometry.h"
#include "tests/support/PictureDifference.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/XSession.h"

#include <gtest/gtest.h>

#include <QFile>

// A phone photo stored on its side picked for stage 1 through the real
// picture dialog, framed to its largest centred square and written: the
// stage picture is that square of the photo as the player sees it. In a
// window, and in full screen, where the monitor runs 640×480 and the dialog
// with its preview must fit on it.

namespace {

struct Screen {
    const char* name;
    XServer server;
    bool fullScreen;
};

class FramedPhoto : public ::testing::TestWithParam<Screen> {};

// Polls the output's mode until it reads `mode`, for up to `ms`.
bool waitForMode(XSession& x, const QString& mode, int ms)
{
    return XSession::waitFor([&] { return x.outputMode() == mode; }, ms);
}

} // namespace

TEST_P(FramedPhoto, APhotoOnItsSideIsWrittenAsItsFramedSquare)
{
    XSession x(GetParam().server);
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    const QString path = x.dataPath("IMG_0001.jpg");
    writeBytes(path, withExifOrientation(jpegBytes(photoLike(4000, 3000, 21), 92), 6));
    if (GetParam().fullScreen) {
        // The save file asks for full screen at start.
        QFile save(x.dataPath(QStringLiteral("SeveData.wqr")));
        ASSERT_TRUE(save.open(QIODevice::WriteOnly | QIODevice::Truncate));
        save.write("0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n");
    }

    ASSERT_TRUE(x.startGame());
    const QRect window = x.waitForWindow(QStringLiteral("TavrelonKDQ Ver 0.7"), 10000);
    ASSERT_TRUE(window.isValid()) << "main window never appeared";
    const QRect screenArea(0, 0, screen::kWidth, screen::kHeight);
    if (GetParam().fullScreen) {
        ASSERT_TRUE(waitForMode(x, QStringLiteral("640x480+0+0"), 8000)) << x.outputMode().toStdString();
    }
    const QPoint client = GetParam().fullScreen ? QPoint(0, 0) : QPoint(window.left(), window.bottom() + 1 - screen::kHeight);
    const QRect clientOnScreen(client, QSize(screen::kWidth, screen::kHeight));
    auto click = [&](QPoint p) { x.click(client.x() + p.x(), client.y() + p.y()); };
    x.waitForStableScreenshot(5000, clientOnScreen);

    click(QPoint(100, 60));
    const QImage before = x.screenshot().copy(clientOnScreen);
    x.key("F4");
    ASSERT_TRUE(x.waitForChange(clientOnScreen, before, 5000)) << "F4 showed no edit panel";
    click(screen::browse(0).center());
    const QRect dialog = x.waitForWindow(QStringLiteral("開く"), 5000);
    ASSERT_TRUE(dialog.isValid()) << "the picture dialog never appeared";
    if (GetParam().fullScreen) {
        EXPECT_TRUE(screenArea.contains(dialog)) << "the dialog reaches beyond the 640×480 screen";
    }
    ASSERT_TRUE(x.waitForFocus(QStringLiteral("開く"), 5000)) << "the picture dialog has no focus";
    x.xdotool({"type", "--delay", "5", path});
    // The preview decodes off the dialog's thread and its frame button clicks
    // on a timer; neither shows anything outside to wait on.
    XSession::sleepMs(800);
    x.key("alt+w");
    XSession::sleepMs(300);
    x.key("Return");
    ASSERT_TRUE(XSession::waitFor([&] { return !x.windowRect(QStringLiteral("開く")).isValid(); }, 5000))
        << "the picture dialog did not close";
    click(screen::kWrite.center());
    ASSERT_TRUE(x.waitForFocus(QStringLiteral("確認"), 5000)) << "the write asked nothing";
    x.key("Return"); // Yes, the default answer

    const QImage upright = platform::PictureReader(path).readWhole();
    ASSERT_EQ(upright.size(), QSize(3000, 4000));
    const QImage expected = platform::downscaleSquare(upright, framing::largestCentred(upright.size()).rect(), 324);
    QImage written;
    XSession::waitFor(
        [&] {
            written = QImage(x.dataPath("001.bmp")).convertToFormat(QImage::Format_RGB32);
            return meanDifference(written, expected) < 5.0;
        },
        10000);
    // At 1/8 this dense picture's colour is a little blurred (about 3.4).
    EXPECT_LT(meanDifference(written, expected), 5.0);
    EXPECT_GT(meanDifference(written, upright.copy(0, 0, 324, 324)), 20.0) << "the corner was written, not the frame";

    x.key("Escape");
    ASSERT_TRUE(x.waitForFocus(QStringLiteral("確認"), 5000)) << "no quit question";
    x.key("Return");
    EXPECT_EQ(x.waitForExit(5000), 0);
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, FramedPhoto,
                         ::testing::Values(Screen{"Window", XServer::Xvfb, false},
                                           Screen{"FullScreen", XServer::XorgDummy, true}),
                         [](const auto& info) { return std::string(info.param.name); });
