#include "edit/PictureSetWriter.h"
#include "platform/pictures/Downscale.h"
#include "platform/pictures/PictureReader.h"
#include "rules/DataFiles.h"
#include "tests/support/PictureDifference.h"
#include "tests/support/PictureFiles.h"

#include <QTemporaryDir>
#include <QTransform>
#include <gtest/gtest.h>

#include <functional>

using framing::Frame;

namespace {

// The picture as a camera stores it when it records `orientation`, so that a
// viewer turning it by that orientation shows `upright`.
QImage stored(const QImage& upright, int orientation)
{
    switch (orientation) {
    case 2: return upright.mirrored(true, false);
    case 6: return upright.transformed(QTransform().rotate(-90));
    default: return upright;
    }
}

// One row written over a template of its own; the picture it gives.
class FramedWrite : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        writeBytes(path(files::kTemplate), bmpBytes(templatePicture));
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    QString jpeg(const QImage& upright, int orientation)
    {
        const QString file = path(QStringLiteral("photo%1.jpg").arg(orientation));
        const QByteArray bytes = jpegBytes(stored(upright, orientation), 95);
        writeBytes(file, orientation == 1 ? bytes : withExifOrientation(bytes, orientation));
        return file;
    }

    QByteArray writeBytesOf(const QString& source, Frame frame)
    {
        platform::Surface working(324, 324);
        edit::writePictureSet(path(files::kTemplate), {{source, path("001.bmp"), frame}}, working);
        return readBytes(path("001.bmp"));
    }

    QImage write(const QString& source, Frame frame)
    {
        return QImage::fromData(writeBytesOf(source, frame), "BMP").convertToFormat(QImage::Format_RGB32);
    }

    // What the writer gave before the player could frame: the upright
    // picture's top-left corner laid over the template, unscaled.
    QByteArray cornerBytes(const QString& source)
    {
        platform::Surface working, corner;
        working.load(path(files::kTemplate));
        corner.setImage(readCorner(source, QSize(324, 324)));
        working.copyFrom(0, 0, corner, 0, 0, 324, 324);
        return working.bmpData();
    }

    QTemporaryDir dir;
    QImage templatePicture = photoLike(324, 324, 3);
};

// Alt+R's frame, the top-left stage picture, writes what the game wrote
// before the player could frame.
TEST_F(FramedWrite, TheTopLeftFrameWritesTheCornerByteForByte)
{
    const QImage photo = photoLike(900, 700, 5);
    writeBytes(path("photo.bmp"), bmpBytes(photo));
    for (const QString& source : {jpeg(photo, 1), jpeg(photo, 6), jpeg(photo, 2), path("photo.bmp")})
        EXPECT_EQ(writeBytesOf(source, framing::defaultFrame(QSize(900, 700))), cornerBytes(source)) << source.toStdString();
}

// A name typed into a box and never framed writes the largest centred square
// of a photo larger than the stage picture; one that fits keeps its corner
// byte for byte.
TEST_F(FramedWrite, AnUnsetFrameWritesTheLargestCentredSquare)
{
    const QImage photo = photoLike(900, 700, 5);
    writeBytes(path("photo.bmp"), bmpBytes(photo));
    EXPECT_EQ(writeBytesOf(path("photo.bmp"), Frame{}), writeBytesOf(path("photo.bmp"), Frame{{100, 0}, 700}));
    for (const QSize small : {QSize(324, 324), QSize(200, 500), QSize(120, 90)}) {
        const QString name = path(QStringLiteral("small%1x%2.bmp").arg(small.width()).arg(small.height()));
        writeBytes(name, bmpBytes(photoLike(small.width(), small.height(), 8)));
        EXPECT_EQ(writeBytesOf(name, Frame{}), cornerBytes(name)) << name.toStdString();
    }
}

// The framed square as the player sees the photo, against the same square
// averaged from the whole upright photo decoded at full size.
TEST_F(FramedWrite, TheFramedSquareOfTheUprightPhotoIsWritten)
{
    const QImage photo = photoLike(1600, 1200, 7);
    const struct {
        const char* name;
        int orientation;
        Frame frame;
    } cases[] = {
        {"upright, largest centred", 1, framing::largestCentred(photo.size())},
        {"on its side, largest centred", 6, framing::largestCentred(photo.size())},
        {"mirrored, largest centred", 2, framing::largestCentred(photo.size())},
        {"on its side, bottom-right corner", 6, {{1600 - 500, 1200 - 500}, 500}},
        {"mirrored, bottom-right corner", 2, {{1600 - 500, 1200 - 500}, 500}},
        {"upright, between the pixels of 1/2", 1, {{37, 21}, 1001}},
        {"on its side, between the pixels of 1/2", 6, {{411, 95}, 777}},
    };
    for (const auto& c : cases) {
        const QString source = jpeg(photo, c.orientation);
        const QImage upright = platform::PictureReader(source).readWhole();
        ASSERT_EQ(upright.size(), photo.size()) << c.name;
        const QImage written = write(source, c.frame);
        EXPECT_LT(meanDifference(written, platform::downscaleSquare(upright, c.frame.rect(), 324)), 3.0) << c.name;
        EXPECT_GT(meanDifference(written, upright.copy(0, 0, 324, 324)), 20.0) << c.name;
    }
}

TEST_F(FramedWrite, ABitmapIsFramedFromAllItsPixels)
{
    const QImage photo = photoLike(800, 600, 9);
    writeBytes(path("photo.BMP"), bmpBytes(photo));
    const Frame frame{{250, 90}, 510};
    EXPECT_EQ(write(path("photo.BMP"), frame), platform::downscaleSquare(photo, frame.rect(), 324));
}

// A picture too small to frame replaces only what it covers, whatever frame
// a box kept.
TEST_F(FramedWrite, ASmallPictureStillCoversOnlyItsCorner)
{
    const QImage small = photoLike(200, 200, 4);
    writeBytes(path("small.bmp"), bmpBytes(small));
    const QImage written = write(path("small.bmp"), Frame{{60, 60}, 400});
    QImage expected = templatePicture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            expected.setPixel(x, y, small.pixel(x, y));
    EXPECT_EQ(written, expected);
}

} // namespace
