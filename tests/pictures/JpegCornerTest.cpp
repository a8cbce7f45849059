#include "platform/core/AppError.h"
#include "platform/pictures/Exif.h"
#include "platform/pictures/PictureReader.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/PictureDifference.h"
#include "tests/support/PictureFiles.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QSize kCorner(324, 324);

// The picture as an independent reader shows it (Qt's own JPEG reader, which
// applies the EXIF orientation itself).
QImage asViewersShowIt(const QByteArray& jpeg)
{
    QBuffer buffer;
    buffer.setData(jpeg);
    QImageReader reader(&buffer, "JPEG");
    reader.setAutoTransform(true);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// A landscape photo stored in every orientation: the corner read is the
// top-left of the picture as a viewer shows it, in both EXIF byte orders.
TEST(JpegCorner, TakesTheTopLeftOfThePictureAsShown)
{
    QTemporaryDir dir;
    const QByteArray plain = jpegBytes(photoLike(640, 480, 3), 95);
    for (int orientation = 1; orientation <= 8; ++orientation) {
        for (bool big : {true, false}) {
            const QByteArray jpeg = withExifOrientation(plain, orientation, big);
            const QString path = dir.filePath(QStringLiteral("photo%1%2.jpg").arg(orientation).arg(big));
            writeBytes(path, jpeg);
            const QImage shown = asViewersShowIt(jpeg);
            ASSERT_EQ(shown.size(), orientation >= 5 ? QSize(480, 640) : QSize(640, 480));

            const QImage corner = readCorner(path, kCorner);
            ASSERT_EQ(corner.size(), kCorner) << orientation;
            EXPECT_LT(meanDifference(corner, shown.copy(QRect(QPoint(0, 0), kCorner))), 0.5)
                << "orientation " << orientation << (big ? " big-endian" : " little-endian");
        }
    }
}

// Cropping and skipping give the very pixels a whole decode gives there.
TEST(JpegCorner, CroppedDecodeMatchesTheWholeDecode)
{
    QTemporaryDir dir;
    for (const QSize size : {QSize(640, 480), QSize(1000, 333), QSize(330, 1001)}) {
        const QByteArray plain = jpegBytes(photoLike(size.width(), size.height(), 5), 90);
        const QImage whole = platform::decodeJpeg(plain, QStringLiteral("whole"));
        for (int orientation : {1, 3, 6, 8}) {
            const QString path = dir.filePath(QStringLiteral("p%1.jpg").arg(orientation));
            writeBytes(path, withExifOrientation(plain, orientation));
            const QImage corner = readCorner(path, kCorner);
            // The same corner cut from the whole decode, turned the same way.
            const QImage expected = platform::orient(whole, orientation).copy(QRect(QPoint(0, 0), corner.size()));
            EXPECT_EQ(corner, expected) << size.width() << "x" << size.height() << " orientation " << orientation;
        }
        const QString upright = dir.filePath(QStringLiteral("upright.jpg"));
        writeBytes(upright, plain);
        EXPECT_EQ(readCorner(upright, kCorner), whole.copy(QRect(QPoint(0, 0), kCorner)));
    }
}

TEST(JpegCorner, ASmallPictureGivesAllOfItself)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("small.jpeg"));
    writeBytes(path, withExifOrientation(jpegBytes(photoLike(120, 80, 1)), 6));
    EXPECT_EQ(readCorner(path, kCorner).size(), QSize(80, 120));
}

TEST(JpegCorner, RefusesWhatIsNoCompleteJpegNamingTheFile)
{
    QTemporaryDir dir;
    const QByteArray whole = jpegBytes(photoLike(640, 480, 2));
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cut.jpg", whole.left(whole.size() / 5)},
        {"text.jpg", QByteArray("just some words, not a picture\n")},
        {"empty.jpg", QByteArray()},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        writeBytes(path, c.bytes);
        EXPECT_TRUE(messageOf([&] { readCorner(path, kCorner); }).contains(path)) << c.name;
    }
    const QString missing = dir.filePath(QStringLiteral("missing.jpg"));
    EXPECT_TRUE(messageOf([&] { readCorner(missing, kCorner); }).contains(missing));
    EXPECT_TRUE(messageOf([&] { readCorner(dir.path(), kCorner); }).contains(dir.path()));
    EXPECT_FALSE(messageOf([&] { readCorner(QString(), kCorner); }).isEmpty());
}

// The preview is decoded scaled down, still covers its box, and is turned as shown.
TEST(JpegCorner, PreviewIsSmallAndUpright)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.jpg"));
    const QByteArray jpeg = withExifOrientation(jpegBytes(photoLike(2000, 1200, 4)), 6);
    writeBytes(path, jpeg);
    const platform::PicturePreview p = platform::readPicturePreview(path, QSize(240, 240));
    EXPECT_EQ(p.fullSize, QSize(1200, 2000));
    EXPECT_EQ(p.picture.size(), QSize(300, 500)); // a quarter: an eighth would be narrower than the box
    const QImage shown = asViewersShowIt(jpeg).scaled(p.picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(meanDifference(p.picture, shown), 6.0);
}

// What a file holds decides how it is read, whatever its name.
TEST(PictureSource, TheContentChoosesBitmapOrJpeg)
{
    QTemporaryDir dir;
    const QImage picture = photoLike(400, 360, 7);
    const struct {
        const char* name;
        QByteArray bytes;
        bool readable;
    } cases[] = {
        {"a.bmp", bmpBytes(picture), true},
        {"b.Bmp", bmpBytes(picture), true},
        {"c.BMP", bmpBytes(picture), true},
        {"d.jpg", jpegBytes(picture, 100), true},
        {"e.jpeg", jpegBytes(picture, 100), true},
        {"f.dat", jpegBytes(picture, 100), true},
        {"g", jpegBytes(picture, 100), true},
        {"h.jpg", bmpBytes(picture), true},  // a bitmap by another name
        {"i.bmp", jpegBytes(picture, 100), true}, // a JPEG called .bmp
        {"j.bmp", QByteArray("no picture at all"), false},
        {"k.jpg", QByteArray("no picture at all"), false},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        writeBytes(path, c.bytes);
        if (!c.readable) {
            EXPECT_THROW(readCorner(path, kCorner), platform::AppError) << c.name;
            continue;
        }
        const QImage corner = readCorner(path, kCorner);
        EXPECT_LT(meanDifference(corner, picture.copy(QRect(QPoint(0, 0), kCorner))), 1.5) << c.name;
    }
}

// A region of the upright picture, at each of libjpeg's scales, is the very
// part of the whole picture at that scale; the size is the upright one.
TEST(PictureReader, ARegionAtAScaleIsThatPartOfTheWholePicture)
{
    QTemporaryDir dir;
    const QByteArray plain = jpegBytes(photoLike(640, 480, 6), 90);
    const QRect region(130, 75, 200, 150);
    for (int orientation : {1, 3, 6, 8}) {
        const QString path = dir.filePath(QStringLiteral("r%1.jpg").arg(orientation));
        writeBytes(path, withExifOrientation(plain, orientation));
        for (int denominator : {1, 2, 4, 8}) {
            const QImage whole = platform::PictureReader(path).readWhole(denominator);
            platform::PictureReader reader(path);
            EXPECT_EQ(reader.size(), orientation >= 5 ? QSize(480, 640) : QSize(640, 480));
            const QImage part = reader.read(region, denominator);
            const QRect scaled(region.x() / denominator, region.y() / denominator,
                               (region.right() + denominator) / denominator - region.x() / denominator,
                               (region.bottom() + denominator) / denominator - region.y() / denominator);
            EXPECT_EQ(part, whole.copy(scaled)) << "orientation " << orientation << " 1/" << denominator;
        }
    }
    EXPECT_TRUE(platform::PictureReader(dir.filePath("r1.jpg")).read(QRect(700, 0, 10, 10)).isNull());
}
