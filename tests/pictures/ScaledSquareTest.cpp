#include "platform/pictures/Downscale.h"
#include "platform/pictures/PictureReader.h"
#include "tests/support/PictureDifference.h"
#include "tests/support/PictureFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Mean absolute difference of brightness (0..255).
double brightnessDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    return sum / (double(a.width()) * a.height());
}

} // namespace

// A framed square is decoded at the coarsest of libjpeg's scales that still
// gives a stage picture's 324 pixels across it.
TEST(ScaledSquare, TheCoarsestScaleThatStillCoversTheStagePicture)
{
    const struct {
        int square;
        int denominator;
    } cases[] = {{3000, 8}, {2592, 8}, {2591, 4}, {1296, 4}, {1295, 2}, {1000, 2}, {648, 2}, {647, 1}, {324, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(platform::coarsestDenominator(QSize(c.square, c.square), QSize(324, 324)), c.denominator) << c.square;
}

// A large frame of a large photo, read at 1/8 or 1/2, against the same square
// averaged from the photo decoded whole at full size. On this dense picture
// averaging 8×8 blocks again blurs a little (brightness differs by about 2.5
// at 1/8, 0.7 at 1/2), and colour more, since at 1/8 libjpeg has colour for
// only every 16th pixel; the square moved by half a block already differs by
// about 4.
TEST(ScaledSquare, AFrameReadAtAScaleLooksLikeItAtFullSize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("large.jpg");
    writeBytes(path, jpegBytes(photoLike(4000, 3000, 17), 92));
    const QImage whole = platform::PictureReader(path).readWhole();
    for (const QRect square : {QRect(500, 0, 3000, 3000), QRect(1003, 217, 2601, 2601), QRect(2990, 1990, 1001, 1001)}) {
        const QImage framed = platform::PictureReader(path).readSquare(square, 324);
        ASSERT_EQ(framed.size(), QSize(324, 324));
        const QImage expected = platform::downscaleSquare(whole, square, 324);
        EXPECT_LT(brightnessDifference(framed, expected), 3.2) << square.x() << "," << square.y() << " " << square.width();
        EXPECT_LT(meanDifference(framed, expected), 5.0) << square.x() << "," << square.y() << " " << square.width();
    }
}
