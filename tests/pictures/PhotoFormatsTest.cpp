#include "platform/core/AppError.h"
#include "platform/core/DecodeCancelled.h"
#include "platform/pictures/Downscale.h"
#include "platform/pictures/Heif.h"
#include "platform/pictures/PictureReader.h"
#include "rules/Framing.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/PhotoFiles.h"
#include "tests/support/PictureDifference.h"
#include "tests/support/PictureFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTransform>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Wider than high, so a turn that is missed or made twice shows in the size.
const QImage& upright()
{
    static const QImage picture = photoLike(600, 400, 5);
    return picture;
}

QImage turned(const QImage& picture, int degrees) { return picture.transformed(QTransform().rotate(degrees)); }

// The bytes of a big-endian EXIF block that says `orientation`, as TIFF data.
QByteArray exifTiff(int orientation)
{
    QByteArray tiff("MM\0\x2a\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\0\0\0\0\0\0\0", 26);
    tiff[19] = char(orientation);
    return tiff;
}

// PNG's chunk checksum.
quint32 crc32(const QByteArray& data)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : data) {
        crc ^= uchar(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

struct Photo {
    const char* name;
    // Makes the file at the path; false when its encoder failed.
    std::function<bool(const QString&)> make;
    // Mean difference per channel allowed against the picture it was made from.
    double tolerance;
};

const Photo kPhotos[] = {
    {"plain.heic", [](const QString& p) { return writeHeic(p, {upright()}); }, 4},
    // heif-enc keeps the JPEG's EXIF orientation and adds no rotation of its own.
    {"exif-turned.heic",
     [](const QString& p) {
         writeBytes(p + ".jpg", orientedJpeg(turned(upright(), -90), 6));
         return runEncoder("heif-enc", {"-q", "90", p + ".jpg", "-o", p});
     },
     5},
    // The first picture of several is the primary one.
    {"several.heic", [](const QString& p) { return writeHeic(p, {upright(), photoLike(500, 500, 9)}); }, 4},
    {"plain.avif", [](const QString& p) { return writeAvif(p, upright()); }, 4},
    // irot 1 turns the stored picture a quarter anticlockwise when shown.
    {"irot.avif", [](const QString& p) { return writeAvif(p, turned(upright(), 90), {"--irot", "1"}); }, 4},
    // An EXIF orientation beside the file's own rotation is not applied again.
    {"irot-and-exif.avif",
     [](const QString& p) {
         writeBytes(p + ".exif", exifTiff(6));
         return writeAvif(p, turned(upright(), 90), {"--irot", "1", "--exif", p + ".exif"});
     },
     4},
    // Tiles coded one by one, as phones store large photos.
    {"grid.avif", [](const QString& p) { return writeAvif(p, upright(), {"--grid", "2x2", "-y", "420"}); }, 4},
    {"mirrored.avif", [](const QString& p) { return writeAvif(p, upright().mirrored(true, false), {"--imir", "1"}); }, 4},
    {"lossy.webp", [](const QString& p) { return writeWebp(p, upright()); }, 5},
    // An animation gives its first frame.
    {"animated.webp",
     [](const QString& p) {
         writePng(p + ".1.png", upright());
         writePng(p + ".2.png", photoLike(600, 400, 13));
         return runEncoder("img2webp", {"-q", "92", p + ".1.png", p + ".2.png", "-o", p});
     },
     5},
    {"lossless.webp", [](const QString& p) { return writeWebp(p, upright(), {"-lossless"}); }, 0.01},
    {"eight.png", [](const QString& p) { writePng(p, upright()); return true; }, 0.01},
    {"sixteen.png", [](const QString& p) { writePng(p, upright(), true); return true; }, 0.51},
    {"turned.png",
     [](const QString& p) {
         // An eXIf chunk, as some cameras write, after the header.
         writePng(p, turned(upright(), -90));
         QByteArray png = readBytes(p);
         const QByteArray data = exifTiff(6);
         QByteArray chunk = QByteArray("\0\0\0", 3) + char(data.size()) + "eXIf" + data;
         const quint32 crc = crc32(chunk.mid(4));
         for (int shift = 24; shift >= 0; shift -= 8)
             chunk += char(crc >> shift);
         png.insert(33, chunk);
         writeBytes(p, png);
         return true;
     },
     0.01},
};

} // namespace

// Each photo, whatever its name, opens upright at its own size and gives its
// largest centred square as the stage picture, as a preview its whole at a scale.
TEST(PhotoFormats, EachGivesItsLargestCentredSquareUpright)
{
    QTemporaryDir dir;
    const QRect centre = framing::largestCentred(upright().size()).rect();
    const QImage expected = platform::downscaleSquare(upright(), centre, framing::kStageSide);
    for (const Photo& photo : kPhotos) {
        // Named as nothing, so only the content can say what it is.
        const QString path = dir.filePath(QString(photo.name) + ".picture");
        ASSERT_TRUE(photo.make(path)) << photo.name;
        ASSERT_EQ(platform::PictureReader(path).size(), upright().size()) << photo.name;
        const QImage stage = platform::readStagePicture(path, framing::largestCentred(upright().size()));
        EXPECT_LE(meanDifference(stage, expected), photo.tolerance) << photo.name;
        const platform::PicturePreview preview = platform::readPicturePreview(path, QSize(150, 100));
        EXPECT_EQ(preview.fullSize, upright().size()) << photo.name;
        EXPECT_EQ(preview.picture.size(), QSize(150, 100)) << photo.name;
        EXPECT_LE(meanDifference(preview.picture, upright().scaled(150, 100, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
                  photo.tolerance + 3)
            << photo.name;
    }
}

// A file the game does not read is refused naming what it is, or its first
// bytes, and every format the game reads.
TEST(PhotoFormats, AnUnknownFormatIsRefusedByName)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray bytes;
        const char* found;
    } cases[] = {
        {"anim.gif", QByteArray("GIF89a\x10\0\x10\0\0\0\0;", 13), "GIF"},
        {"scan.tif", QByteArray("II*\0\x08\0\0\0\0\0\0\0", 12), "TIFF"},
        {"photo.heic", QByteArray("\0\0\0\0hello", 9), "0x00 0x00 0x00 0x00"},
        {"text.jpg", QByteArray("plain text"), "0x70 0x6c 0x61 0x69"},
        {"empty.png", QByteArray(), "空のファイル"},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(c.name);
        writeBytes(path, c.bytes);
        const QString message = messageOf([&] { platform::PictureReader reader(path); });
        EXPECT_TRUE(message.contains(path)) << message.toStdString();
        EXPECT_TRUE(message.contains(c.found)) << message.toStdString();
        EXPECT_TRUE(message.contains("BMP, JPEG, PNG, WebP, HEIC/HEIF, AVIF")) << message.toStdString();
    }
}

// A photo cut short is refused with its format's name and loses nothing; a
// decode asked to stop ends without a picture.
TEST(PhotoFormats, CutShortIsRefusedAndAStopEndsTheDecode)
{
    QTemporaryDir dir;
    for (const Photo& photo : kPhotos) {
        const QString path = dir.filePath(photo.name);
        ASSERT_TRUE(photo.make(path)) << photo.name;
        const QByteArray whole = readBytes(path);
        const QString cut = dir.filePath(QString("cut-") + photo.name);
        writeBytes(cut, whole.left(whole.size() * 2 / 3));
        const QString message = messageOf([&] { platform::PictureReader(cut).readWhole(); });
        EXPECT_TRUE(message.contains(cut)) << photo.name << ": " << message.toStdString();
        std::stop_source stop;
        stop.request_stop();
        EXPECT_THROW(platform::PictureReader(path).readWhole(1, stop.get_token()), platform::DecodeCancelled) << photo.name;
    }
}

// What the budget weighs a HEIF by: a grid or a picture coded whole, and how
// many samples a pixel takes; and whether libheif turns it, so EXIF does not.
TEST(PhotoFormats, TheHeifBoxesSayHowItIsCoded)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        std::function<bool(const QString&)> make;
        bool grid;
        bool turned;
        double samples;
    } cases[] = {
        {"plain.heic", [](const QString& p) { return writeHeic(p, {upright()}); }, false, false, 1.5},
        {"grid.avif", [](const QString& p) { return writeAvif(p, upright(), {"--grid", "2x2", "-y", "420"}); }, true, false, 1.5},
        {"full.avif", [](const QString& p) { return writeAvif(p, upright(), {"-y", "444", "--irot", "1"}); }, false, true, 3.0},
        {"grey.avif", [](const QString& p) { return writeAvif(p, upright(), {"-y", "400", "--imir", "0"}); }, false, true, 1.0},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(c.name);
        ASSERT_TRUE(c.make(path)) << c.name;
        const QByteArray data = readBytes(path);
        EXPECT_EQ(platform::heifHasGrid(data), c.grid) << c.name;
        EXPECT_EQ(platform::heifHasTransforms(data), c.turned) << c.name;
        EXPECT_EQ(platform::heifSamplesPerPixel(data), c.samples) << c.name;
    }
}
