#include "platform/core/AppError.h"
#include "platform/widgets/Surface.h"
#include "tests/support/Bitmap32.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>

using platform::Surface;

namespace {

QByteArray jpegOf(const QImage& image)
{
    // The buffer writes straight into bytes, so the array holds the finished file once write has
    // returned.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setQuality(95);
    writer.write(image);
    return bytes;
}

} // namespace

TEST(Surface, DecodesJpegThroughLibjpeg)
{
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 40));
    Surface s;
    s.loadJpeg(jpegOf(picture), QStringLiteral("red.jpg"));
    ASSERT_EQ(s.size(), QSize(64, 32));
    const QColor c = s.image().pixelColor(10, 10);
    // JPEG is lossy, so the colour may drift: a red from 196 to 204 passes. The flat fill and
    // quality 95 keep the error that small.
    EXPECT_NEAR(c.red(), 200, 4);
    EXPECT_NEAR(c.green(), 40, 4);
}

TEST(Surface, BrokenJpegRaisesLibjpegsMessage)
{
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QByteArray whole = jpegOf(picture);
    // The first input begins as a real JPEG and stops halfway; the second has the opening marker
    // and then plain text. They fail at different depths of the decoder.
    for (const QByteArray& broken : {whole.left(whole.size() / 2), QByteArray("\xFF\xD8\xFFnot a jpeg at all")}) {
        Surface s;
        try {
            s.loadJpeg(broken, QStringLiteral("broken.jpg"));
            ADD_FAILURE() << "accepted a broken JPEG";
        } catch (const platform::AppError& e) {
            EXPECT_TRUE(e.message().contains("broken.jpg"));
        }
        // A failed load must not leave a half-decoded picture behind.
        EXPECT_FALSE(s.hasPicture());
    }
}

// A few hundred bytes whose frame header declares 65000×50000 pixels must not
// make the game try to allocate gigabytes.
TEST(Surface, RefusesAJpegWhoseHeaderDeclaresAnAbsurdSize)
{
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QByteArray bytes = jpegOf(picture);
    // FF C0 opens the baseline frame header: two marker bytes, two of length, one of precision,
    // then the height at +5 and the width at +7. Without the assertion a missing marker (-1) would
    // send the patches into unrelated bytes.
    const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GE(frame, 0);
    // Sizes are stored high byte first: 50000 is 0xC350 and becomes C3 50.
    const auto put16 = [&](qsizetype at, int value) {
        bytes[at] = static_cast<char>(value >> 8);
        bytes[at + 1] = static_cast<char>(value & 0xFF);
    };
    put16(frame + 5, 50000);
    put16(frame + 7, 65000);
    Surface s;
    try {
        s.loadJpeg(bytes, QStringLiteral("huge.jpg"));
        ADD_FAILURE() << "accepted an absurd size";
    } catch (const platform::AppError& e) {
        EXPECT_TRUE(e.message().contains("huge.jpg")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("大きさ 65000×50000 は扱えません")) << e.message().toStdString();
    }
    EXPECT_FALSE(s.hasPicture());
}

TEST(Surface, CopiesClipAtBothEdges)
{
    Surface src(10, 10), dst(10, 10);
    src.setBrushColor(Qt::red);
    src.fillRect(0, 0, 10, 10);
    dst.setBrushColor(Qt::black);
    dst.fillRect(0, 0, 10, 10);
    // The source has 5×5 pixels left from (5,5) and the target only 3×3 from (7,7), so a request
    // for 50×50 changes just columns and rows 7 to 9.
    dst.copyFrom(7, 7, src, 5, 5, 50, 50);
    EXPECT_EQ(dst.image().pixel(9, 9), QColor(Qt::red).rgb());
    EXPECT_EQ(dst.image().pixel(6, 6), QColor(Qt::black).rgb());
    // Five pixels starting at -3 lose their first three at the left edge; source columns 3 and 4
    // land on 0 and 1, and column 2 stays black.
    dst.copyFrom(-3, 0, src, 0, 0, 5, 1);
    EXPECT_EQ(dst.image().pixel(1, 0), QColor(Qt::red).rgb());
    EXPECT_EQ(dst.image().pixel(2, 0), QColor(Qt::black).rgb());
}

TEST(Surface, OutlineExcludesRightAndBottom)
{
    Surface s(10, 10);
    s.setBrushColor(Qt::black);
    s.fillRect(0, 0, 10, 10);
    s.setBrushClear();
    s.setPenColor(Qt::white);
    // The far corner is exclusive: the outline runs through 2 and 5, and 6 lies outside. With the
    // brush clear, the inside at (3,3) keeps its black.
    s.rectangle(2, 2, 6, 6);
    const QRgb white = QColor(Qt::white).rgb(), black = QColor(Qt::black).rgb();
    EXPECT_EQ(s.image().pixel(2, 2), white);
    EXPECT_EQ(s.image().pixel(5, 5), white);
    EXPECT_EQ(s.image().pixel(6, 5), black);
    EXPECT_EQ(s.image().pixel(3, 3), black);
}

TEST(Surface, SavesTwentyFourBitBmp)
{
    Surface s(4, 3);
    s.setBrushColor(QColor(10, 20, 30));
    s.fillRect(0, 0, 4, 3);
    const QByteArray bytes = s.bmpData();
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(bmpBitsPerPixel(bytes), 24);
    EXPECT_EQ(QImage::fromData(bytes, "BMP").pixelColor(3, 2), QColor(10, 20, 30));
}

// A saved picture keeps the pixel format of the bitmap file loaded last where
// it can: 32 bits stay 32, anything else becomes 24.
TEST(Surface, SavesWithTheBitsOfTheBitmapItLoaded)
{
    QTemporaryDir dir;
    // A row of seven 24-bit pixels takes 21 bytes, which BMP pads to 24, so a wrong row length
    // would shift the picture. The gradient makes such a shift visible.
    QImage picture(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            picture.setPixel(x, y, qRgb(30 * x, 40 * y, 100 + x + y));
    // Writes the file without going through Surface, so loading is not checked against its own
    // saving.
    const auto withQt = [](const QImage& image) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "BMP").write(image);
        return bytes;
    };
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    const struct {
        const char* name;
        QByteArray bytes;
        QImage shown;
        int bits;
    } cases[] = {
        {"24.bmp", withQt(picture.convertToFormat(QImage::Format_RGB888)), picture, 24},
        {"32.bmp", bmp32Bytes(picture), picture, 32},
        {"8.bmp", withQt(gray.convertToFormat(QImage::Format_Indexed8)), gray.convertToFormat(QImage::Format_RGB32), 24},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        // Closing flushes the bytes to disk before load opens the same path.
        file.close();
        Surface s;
        s.load(path);
        const QByteArray saved = s.bmpData();
        EXPECT_EQ(bmpBitsPerPixel(saved), c.bits) << c.name;
        EXPECT_EQ(QImage::fromData(saved, "BMP").convertToFormat(QImage::Format_RGB32), c.shown) << c.name;
        // A picture put in from elsewhere came from no bitmap file.
        s.setImage(picture);
        EXPECT_EQ(bmpBitsPerPixel(s.bmpData()), 24) << c.name;
    }

    // Drawing keeps the format; loading a JPEG gives 24 bits.
    Surface s;
    // Uses the 32-bit file the loop above left in the directory.
    s.load(dir.filePath("32.bmp"));
    s.setBrushColor(Qt::red);
    s.fillRect(0, 0, 2, 2);
    EXPECT_EQ(bmpBitsPerPixel(s.bmpData()), 32);
    EXPECT_EQ(QImage::fromData(s.bmpData(), "BMP").pixel(1, 1), qRgb(255, 0, 0));
    QFile jpeg(dir.filePath("photo.jpg"));
    ASSERT_TRUE(jpeg.open(QIODevice::WriteOnly));
    jpeg.write(jpegOf(picture));
    jpeg.close();
    s.load(jpeg.fileName());
    EXPECT_EQ(bmpBitsPerPixel(s.bmpData()), 24);
}

TEST(Surface, TheNameDecidesTheFormat)
{
    QTemporaryDir dir;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QByteArray jpeg = jpegOf(picture);
    for (const char* name : {"photo.jpg", "PHOTO.JPEG"}) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(jpeg);
        f.close();
        Surface s;
        s.load(f.fileName());
        EXPECT_EQ(s.size(), QSize(8, 8)) << name;
    }
    // The same bytes that loaded under a JPEG name must be refused under .bmp: the content is not
    // consulted to rescue a wrong name.
    QFile disguised(dir.filePath("001.bmp"));
    disguised.open(QIODevice::WriteOnly);
    disguised.write(jpeg);
    disguised.close();
    Surface s;
    EXPECT_THROW(s.load(disguised.fileName()), platform::AppError);
}

// What a surface reports as changed is every pixel that changed, and for a
// copy nothing else: the picture control repaints only that.
TEST(Surface, ChangesCoverEveryChangedPixelAndACopyOnlyThose)
{
    QImage grey(40, 30, QImage::Format_RGB32);
    grey.fill(qRgb(128, 128, 128));
    Surface picture, source;
    picture.setImage(grey);
    // takeChanges hands over the region and empties it, which is why the second call finds
    // nothing.
    EXPECT_EQ(picture.takeChanges(), QRegion(0, 0, 40, 30)) << "a new bitmap";
    EXPECT_TRUE(picture.takeChanges().isEmpty());

    QImage marked = grey;
    marked.setPixel(5, 7, qRgb(255, 0, 0));
    marked.setPixel(6, 8, qRgb(255, 0, 0));
    marked.setPixel(30, 7, qRgb(0, 0, 255));
    source.setImage(marked);
    picture.copyFrom(source);
    // Read through a const reference, so the comparison cannot pick a non-const overload before
    // the changes are taken.
    EXPECT_EQ(std::as_const(picture).image(), marked);
    // Pixels (5,7) and (6,8) touch only at a corner, and the third is far off; one bounding box
    // around them would fail.
    EXPECT_EQ(picture.takeChanges(), QRegion(5, 7, 1, 1) + QRegion(6, 8, 1, 1) + QRegion(30, 7, 1, 1));

    const quint64 revision = picture.revision();
    picture.copyFrom(source);
    EXPECT_TRUE(picture.takeChanges().isEmpty()) << "a copy of the same pixels";
    EXPECT_EQ(picture.revision(), revision);

    picture.setPenColor(Qt::white);
    picture.setBrushClear();
    picture.rectangle(2, 3, 12, 9);
    EXPECT_GT(picture.revision(), revision);
    const QRegion outline = picture.takeChanges();
    // Columns 2 to 11 and rows 3 to 8 must be covered, but drawing may report more than that. Only
    // copies are held to the exact pixels.
    EXPECT_TRUE((QRegion(2, 3, 10, 6) - outline).isEmpty());

    // Drops what setImage reported, so the next region comes from the copy alone.
    source.takeChanges();
    const quint64 sourceRevision = source.revision();
    source.copyFrom(0, 0, picture, 0, 0, 40, 30);
    EXPECT_GT(source.revision(), sourceRevision);
    // The four sides of the outline, without overlap. Pixel (6,8) is on the bottom row and turns
    // from red to white; (5,7) lies inside and is equal in both pictures, so it is not reported.
    EXPECT_EQ(source.takeChanges(),
              QRegion(2, 3, 10, 1) + QRegion(2, 4, 1, 4) + QRegion(11, 4, 1, 4) + QRegion(2, 8, 10, 1));
}
