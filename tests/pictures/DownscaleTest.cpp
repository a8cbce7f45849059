/*
 * Checks downscaleSquare as an area average by three routes: a pattern that shows up skipped
 * pixels, a square that needs no scaling, and means worked out by hand.
 */
#include "platform/pictures/Downscale.h"
#include "tests/support/PictureFiles.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

TEST(Downscale, AFineCheckerboardBecomesAnEvenGrey)
{
    QImage board(1000, 1000, QImage::Format_RGB32);
    for (int y = 0; y < board.height(); ++y)
        for (int x = 0; x < board.width(); ++x)
            board.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    // 1000 → 324 is no whole ratio: footprints straddle pixels unevenly.
    const QImage small = platform::downscaleSquare(board, QRect(0, 0, 1000, 1000), 324);
    ASSERT_EQ(small.size(), QSize(324, 324));
    int lowest = 255, highest = 0;
    for (int y = 0; y < 324; ++y)
        for (int x = 0; x < 324; ++x) {
            const int v = qGray(small.pixel(x, y));
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
    // An even mix of 0 and 255 averages 127.5. Each footprint is about 3.09 pixels wide, so black
    // and white do not quite balance; picking single pixels would give 0 or 255.
    EXPECT_GE(lowest, 110);
    EXPECT_LE(highest, 145);
}

TEST(Downscale, ASquareOfTheStageSizeIsCopiedUnchanged)
{
    // Three bytes per pixel, hence the factor 3 in the row comparison, which leaves out any
    // padding at the row's end.
    const QImage photo = photoLike(700, 500, 3).convertToFormat(QImage::Format_RGB888);
    const QRect area(120, 77, 324, 324);
    const QImage copied = platform::downscaleSquare(photo, area, 324);
    EXPECT_EQ(copied.format(), photo.format());
    for (int y = 0; y < 324; ++y)
        ASSERT_EQ(0, memcmp(copied.constScanLine(y), photo.constScanLine(area.top() + y) + 3 * area.left(), 3 * 324)) << y;
}

TEST(Downscale, EachPixelIsTheMeanOfItsFootprint)
{
    // 648 → 324: every result pixel is the mean of a 2×2 block.
    const QImage photo = photoLike(800, 700, 5);
    const QImage small = platform::downscaleSquare(photo, QRect(100, 50, 648, 648), 324);
    // The last point reads columns 746 and 747 and rows 696 and 697, the far corner of the square.
    for (const QPoint p : {QPoint(0, 0), QPoint(17, 200), QPoint(323, 323)}) {
        int red = 0;
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                red += qRed(photo.pixel(100 + 2 * p.x() + dx, 50 + 2 * p.y() + dy));
        // Rounding to a whole level moves a mean by at most 0.5: a sum of 10 is 2.5, and both 2
        // and 3 pass.
        EXPECT_NEAR(qRed(small.pixel(p)), red / 4.0, 0.51) << p.x() << "," << p.y();
    }
}
