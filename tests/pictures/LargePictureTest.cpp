#include "platform/pictures/Downscale.h"
#include "platform/pictures/PictureBudget.h"
#include "platform/pictures/PictureLimits.h"
#include "platform/pictures/PictureReader.h"
#include "rules/Framing.h"
#include "tests/support/AllocationPeak.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/MemoryLimit.h"
#include "tests/support/PictureDifference.h"
#include "tests/support/PictureFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <string>
#include <unistd.h>
#include <vector>

using platform::PictureBudget;

namespace {

// Bytes this process has read from files so far.
long long bytesRead()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return -1;
}

// `area` of the rows `rows` makes, averaged to `side` from every pixel.
QImage averagedFrom(const std::function<void(int, QRgb*)>& rows, int width, const QRect& area, int side)
{
    platform::SquareAverager averager(QRectF(area), side);
    std::vector<QRgb> line(static_cast<size_t>(width));
    for (int y = averager.top(); y <= averager.bottom(); ++y) {
        rows(y, line.data());
        averager.add(y, line.data() + averager.left());
    }
    return averager.result();
}

// The top-left `corner` of a JPEG file decoded by libjpeg row by row at full size.
QImage libjpegCorner(const QString& path, QSize corner)
{
    std::FILE* file = std::fopen(path.toLocal8Bit().constData(), "rb");
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    std::vector<JSAMPLE> row(size_t(cinfo.output_width) * 3);
    QImage result(corner, QImage::Format_RGB32);
    for (int y = 0; y < corner.height(); ++y) {
        JSAMPROW rows[] = {row.data()};
        jpeg_read_scanlines(&cinfo, rows, 1);
        for (int x = 0; x < corner.width(); ++x)
            result.setPixel(x, y, qRgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]));
    }
    jpeg_abort_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
    return result;
}

} // namespace

// A 108-megapixel baseline photo is read as any other: its top-left corner
// pixel for pixel, its largest centred square at 1/8 like the square
// averaged from every pixel it was made from, its preview at 1/8; each in a
// few MB of the budget.
TEST(LargePicture, A108MegapixelPhotoIsReadAtTheScaleNeeded)
{
    QTemporaryDir dir;
    const QSize size(12000, 9000);
    const QString path = dir.filePath(QStringLiteral("108mp.jpg"));
    const PhotoRows rows(size);
    writeJpegRows(path, size, rows);
    PictureBudget& budget = PictureBudget::shared();
    budget.resetHighWater();

    const QImage corner = platform::readStagePicture(path, framing::defaultFrame(size));
    EXPECT_EQ(corner, libjpegCorner(path, QSize(324, 324)));

    const framing::Frame centred = framing::largestCentred(size);
    const QImage square = platform::readStagePicture(path, centred);
    ASSERT_EQ(square.size(), QSize(324, 324));
    EXPECT_LT(meanDifference(square, averagedFrom(rows, size.width(), centred.rect(), 324)), 3.0);

    const platform::PicturePreview preview = platform::readPicturePreview(path, QSize(200, 200));
    EXPECT_EQ(preview.fullSize, size);
    EXPECT_EQ(preview.picture.size(), QSize(1500, 1125));
    EXPECT_LT(budget.highWater(), 32LL << 20);
}

// A 16384×16384 32-bit bitmap (1 GB, mostly holes of black, a band of
// detailed rows here and there) is read row by row: its whole square scaled
// to the stage picture and its preview at 1/8 are what its rows give, and
// neither holds more than about its result.
TEST(LargePicture, AHugeBitmapIsReadRowByRow)
{
    QTemporaryDir dir;
    const int side = 16384;
    const QString path = dir.filePath(QStringLiteral("huge.bmp"));
    const auto detailed = [](int y) { return y % 2048 < 24 || (y >= 8000 && y < 8400); };
    const auto rows = [&](int y, QRgb* line) {
        for (int x = 0; x < side; ++x)
            line[x] = detailed(y) ? qRgb(x % 251, y % 241, (x + 3 * y) % 239) : qRgb(0, 0, 0);
    };
    {
        QByteArray head(54, '\0');
        head[0] = 'B';
        head[1] = 'M';
        const qint64 pixels = qint64(side) * side * 4;
        qToLittleEndian<quint32>(quint32(54 + pixels), head.data() + 2);
        qToLittleEndian<quint32>(54, head.data() + 10);
        qToLittleEndian<quint32>(40, head.data() + 14);
        qToLittleEndian<qint32>(side, head.data() + 18);
        qToLittleEndian<qint32>(side, head.data() + 22); // bottom-up
        qToLittleEndian<quint16>(1, head.data() + 26);
        qToLittleEndian<quint16>(32, head.data() + 28);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(head);
        ASSERT_TRUE(file.resize(54 + pixels));
        std::vector<QRgb> line(side);
        for (int y = 0; y < side; ++y) {
            if (!detailed(y))
                continue;
            rows(y, line.data());
            file.seek(54 + qint64(side - 1 - y) * side * 4);
            file.write(reinterpret_cast<const char*>(line.data()), qint64(side) * 4);
        }
    }
    PictureBudget& budget = PictureBudget::shared();
    budget.resetHighWater();

    const framing::Frame whole = framing::largestCentred(QSize(side, side));
    EXPECT_EQ(platform::readStagePicture(path, whole), averagedFrom(rows, side, whole.rect(), 324));
    EXPECT_LT(budget.highWater(), 4LL << 20);

    const platform::PicturePreview preview = platform::readPicturePreview(path, QSize(200, 200));
    EXPECT_EQ(preview.fullSize, QSize(side, side));
    ASSERT_EQ(preview.picture.size(), QSize(2048, 2048));
    EXPECT_LT(budget.highWater(), 24LL << 20);
    // Each preview pixel the mean of its 8×8 block; rows of black blocks stay black.
    std::vector<QRgb> line(side);
    for (int by = 0; by < 2048; by += 1) {
        bool black = true;
        for (int y = by * 8; y < by * 8 + 8; ++y)
            black = black && !detailed(y);
        if (black) {
            for (int bx = 0; bx < 2048; bx += 97)
                ASSERT_EQ(preview.picture.pixel(bx, by), qRgb(0, 0, 0)) << bx << "," << by;
            continue;
        }
        if (by % 7 != 0)
            continue;
        for (int bx = 0; bx < 2048; bx += 31) {
            int sum[3] = {};
            for (int y = by * 8; y < by * 8 + 8; ++y) {
                rows(y, line.data());
                for (int x = bx * 8; x < bx * 8 + 8; ++x) {
                    sum[0] += qRed(line[x]);
                    sum[1] += qGreen(line[x]);
                    sum[2] += qBlue(line[x]);
                }
            }
            ASSERT_EQ(preview.picture.pixel(bx, by), qRgb((sum[0] + 32) / 64, (sum[1] + 32) / 64, (sum[2] + 32) / 64))
                << bx << "," << by;
        }
    }
}

// A JPEG whose end marker is missing, followed by a gigabyte of zeros, is read
// up to its last row and no further; beyond the cap it is refused unread.
TEST(LargePicture, NothingAfterAJpegsLastRowIsRead)
{
    QTemporaryDir dir;
    QByteArray jpeg = jpegBytes(photoLike(640, 480, 8));
    ASSERT_TRUE(jpeg.endsWith("\xFF\xD9"));
    jpeg.chop(2);
    const struct {
        const char* name;
        off_t size;
        bool read;
    } cases[] = {
        {"below-cap.jpg", off_t(1) << 30, true},
        {"above-cap.jpg", off_t(platform::MaxPictureFileBytes) + 4096, false},
        {"40gb.jpg", off_t(40) << 30, false},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        writeBytes(path, jpeg);
        ASSERT_EQ(::truncate(path.toLocal8Bit().constData(), c.size), 0);
        const long long before = bytesRead();
        QImage preview, square;
        const QString error = messageOf([&] {
            preview = platform::readPicturePreview(path, QSize(200, 200)).picture;
            square = platform::readStagePicture(path, framing::largestCentred(QSize(640, 480)));
        });
        EXPECT_LT(bytesRead() - before, 4LL << 20) << c.name;
        if (c.read) {
            EXPECT_EQ(error, QString()) << c.name;
            EXPECT_EQ(preview.size(), QSize(320, 240)) << c.name;
            EXPECT_EQ(square.size(), QSize(324, 324)) << c.name;
        } else {
            EXPECT_TRUE(error.startsWith(path + QStringLiteral(" は画像として大きすぎます"))) << c.name << ": " << error.toStdString();
        }
    }
}

// A run-length bitmap of 49 megapixels (a few hundred KB of broad bands) is
// decoded whole by Qt, one byte a pixel: its preview averages that without a
// copy of it in colour, and the budget counts all the decode holds.
TEST(LargePicture, ARunLengthBitmapsPreviewHoldsNoUncountedCopy)
{
    QTemporaryDir dir;
    const int side = 7000;
    const QString path = dir.filePath(QStringLiteral("bands.bmp"));
    std::vector<QRgb> colours;
    for (int i = 0; i < 256; ++i)
        colours.push_back(qRgb(i, 255 - i, (i * 7) % 256));
    // Bands 100 rows high, each split in two colours at its middle.
    const auto index = [](int x, int y) { return uchar((y / 100) * 2 + (x < 3500 ? 0 : 1)); };
    writeRle8Rows(path, QSize(side, side), colours, [&](int y, uchar* row) {
        for (int x = 0; x < side; ++x)
            row[x] = index(x, y);
    });
    PictureBudget& budget = PictureBudget::shared();
    budget.resetHighWater();
    platform::PicturePreview preview;
    std::int64_t peak = 0;
    {
        const MemoryLimit limit(platform::PictureBudgetBytes + (64 << 20));
        const AllocationPeak held;
        preview = platform::readPicturePreview(path, QSize(200, 200));
        peak = held.bytes();
    }
    ASSERT_EQ(preview.fullSize, QSize(side, side));
    ASSERT_EQ(preview.picture.size(), QSize(875, 875));
    for (const QPoint at : {QPoint(10, 2), QPoint(800, 300), QPoint(100, 874)})
        EXPECT_EQ(preview.picture.pixel(at), colours[index(at.x() * 8, at.y() * 8)]) << at.x() << "," << at.y();
    // Qt's picture of one byte a pixel and little else.
    EXPECT_GE(budget.highWater(), std::int64_t(side) * side);
    EXPECT_LT(budget.highWater(), std::int64_t(side) * side + (16 << 20));
    EXPECT_LT(peak, budget.highWater() + (8 << 20)) << "held " << peak / (1 << 20) << " MB";
}
