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
    for (int waited = 0; x.outputMode() != mode; waited += 100) {
        if (waited >= ms)
            return false;
        XSession::sleepMs(100);
    }
    return true;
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
    XSession::sleepMs(500);
    const QPoint client = GetParam().fullScreen ? QPoint(0, 0) : QPoint(window.left(), window.bottom() + 1 - screen::kHeight);
    auto click = [&](QPoint p) { x.click(client.x() + p.x(), client.y() + p.y()); };

    click(QPoint(100, 60));
    x.key("F4");
    XSession::sleepMs(500);
    click(screen::browse(0).center());
    const QRect dialog = x.waitForWindow(QStringLiteral("開く"), 5000);
    ASSERT_TRUE(dialog.isValid()) << "the picture dialog never appeared";
    if (GetParam().fullScreen) {
        EXPECT_TRUE(screenArea.contains(dialog)) << "the dialog reaches beyond the 640×480 screen";
    }
    XSession::sleepMs(500);
    x.xdotool({"type", "--delay", "5", path});
    XSession::sleepMs(800);
    x.key("alt+w");
    XSession::sleepMs(300);
    x.key("Return");
    XSession::sleepMs(800);
    click(screen::kWrite.center());
    XSession::sleepMs(800);
    x.key("Return"); // Yes, the default answer
    XSession::sleepMs(2000);

    const QImage upright = platform::PictureReader(path).readWhole();
    ASSERT_EQ(upright.size(), QSize(3000, 4000));
    const QImage expected = platform::downscaleSquare(upright, framing::largestCentred(upright.size()).rect(), 324);
    const QImage written = QImage(x.dataPath("001.bmp")).convertToFormat(QImage::Format_RGB32);
    // At 1/8 this dense picture's colour is a little blurred (about 3.4).
    EXPECT_LT(meanDifference(written, expected), 5.0);
    EXPECT_GT(meanDifference(written, upright.copy(0, 0, 324, 324)), 20.0) << "the corner was written, not the frame";

    x.key("Escape");
    XSession::sleepMs(800);
    x.key("Return");
    EXPECT_EQ(x.waitForExit(5000), 0);
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, FramedPhoto,
                         ::testing::Values(Screen{"Window", XServer::Xvfb, false},
                                           Screen{"FullScreen", XServer::XorgDummy, true}),
                         [](const auto& info) { return std::string(info.param.name); });
