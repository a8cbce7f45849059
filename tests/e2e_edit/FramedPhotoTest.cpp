#include "platform/Downscale.h"
#include "platform/PictureReader.h"
#include "rules/Framing.h"
#include "rules/ScreenGeometry.h"
#include "tests/support/PictureDifference.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/XSession.h"

#include <gtest/gtest.h>

// A phone photo stored on its side picked for stage 1 through the real
// picture dialog, framed to its largest centred square and written: the
// stage picture is that square of the photo as the player sees it.

TEST(EndToEnd, APhotoOnItsSideIsWrittenAsItsFramedSquare)
{
    XSession x;
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    const QString path = x.dataPath("IMG_0001.jpg");
    writeBytes(path, withExifOrientation(jpegBytes(photoLike(4000, 3000, 21), 92), 6));

    ASSERT_TRUE(x.startGame());
    const QRect window = x.waitForWindow(QStringLiteral("TavrelonKDQ Ver 0.7"), 10000);
    ASSERT_TRUE(window.isValid()) << "main window never appeared";
    XSession::sleepMs(500);
    const QPoint client(window.left(), window.bottom() + 1 - screen::kHeight);
    auto click = [&](QPoint p) { x.click(client.x() + p.x(), client.y() + p.y()); };

    click(QPoint(100, 60));
    x.key("F4");
    XSession::sleepMs(500);
    click(screen::browse(0).center());
    ASSERT_TRUE(x.waitForWindow(QStringLiteral("開く"), 5000).isValid()) << "the picture dialog never appeared";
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
