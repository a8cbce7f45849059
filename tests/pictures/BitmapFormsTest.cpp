/*
 * Builds BMP files in memory along with the RGB32 picture each must decode to, both from the same
 * generated pixel values. Qt first decodes the bytes, which checks the builder independently
 * except for the 16-bit forms. PictureReader and readPicturePreview then read the same bytes from
 * a temporary file. Their results must equal the expected picture exactly, whether cropped,
 * averaged by blockMeans or reduced by downscaleSquare.
 */
#include "platform/pictures/Downscale.h"
#include "platform/pictures/PictureReader.h"
#include "tests/support/PictureFiles.h"

#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>
#include <array>
#include <gtest/gtest.h>

namespace {

// How a test bitmap is stored.
struct BmpForm {
    const char* name;
    int bits;
    int infoSize;     // 12, 40 or 108
    bool bitFields;   // masks given (after a 40-byte header, inside a larger one)
    // Needed for 16 and 32 bits even without bitFields, since the expected picture is computed
    // from them; they go into the file only with bitFields.
    std::array<quint32, 3> masks; // red, green, blue
    // Needs a 40- or 108-byte header: it is stored as a negative height, and the 12-byte header's
    // height is an unsigned 16-bit field.
    bool topDown;
};

// Widens the field under `mask` to 0..255, rounding to nearest. For mask 0xF800 the shift is 11
// and max is 31, so a field of 16 gives (4080 + 15) / 31 = 132. The mask must not be zero.
int level(quint32 value, quint32 mask)
{
    const int shift = std::countr_zero(mask);
    const quint32 max = mask >> shift;
    return int((((value & mask) >> shift) * 255 + max / 2) / max);
}

// A bitmap of `size` in `form`, and the picture it holds. Pixels follow a
// pattern with no two neighbours alike; a paletted one uses all its colours.
std::pair<QByteArray, QImage> bitmap(const BmpForm& form, QSize size)
{
    const int w = size.width(), h = size.height();
    const int colours = form.bits <= 8 ? 1 << form.bits : 0;
    std::vector<QRgb> palette;
    // The factors are odd, so no two of up to 256 entries are equal and a wrong index shows as a
    // wrong colour.
    for (int i = 0; i < colours; ++i)
        palette.push_back(qRgb((i * 73) % 256, (i * 151 + 40) % 256, (i * 29 + 200) % 256));
    const int entry = form.infoSize == 12 ? 3 : 4;
    const int masksAfter = form.bitFields && form.infoSize == 40 ? 12 : 0;
    // Pixels start after the 14-byte file header, the info header, any separate masks and the
    // palette: 14 + 40 + 256 * 4 = 1078 for 8 bits.
    const int offset = 14 + form.infoSize + masksAfter + colours * entry;
    // Rows are padded to four bytes: 701 pixels of 24 bits take 2103 bytes, so the stride is 2104.
    const int stride = (w * form.bits + 31) / 32 * 4;
    QByteArray bytes(offset + stride * h, '\0');
    char* d = bytes.data();
    d[0] = 'B';
    d[1] = 'M';
    qToLittleEndian<quint32>(quint32(bytes.size()), d + 2);
    qToLittleEndian<quint32>(quint32(offset), d + 10);
    qToLittleEndian<quint32>(quint32(form.infoSize), d + 14);
    if (form.infoSize == 12) {
        qToLittleEndian<quint16>(quint16(w), d + 18);
        qToLittleEndian<quint16>(quint16(h), d + 20);
        qToLittleEndian<quint16>(1, d + 22);
        qToLittleEndian<quint16>(quint16(form.bits), d + 24);
    } else {
        qToLittleEndian<qint32>(w, d + 18);
        qToLittleEndian<qint32>(form.topDown ? -h : h, d + 22);
        qToLittleEndian<quint16>(1, d + 26);
        qToLittleEndian<quint16>(quint16(form.bits), d + 28);
        qToLittleEndian<quint32>(form.bitFields ? 3 : 0, d + 30);
        qToLittleEndian<quint32>(quint32(stride * h), d + 34);
        // Byte 54 is right behind a 40-byte header and also where a 108-byte header keeps its
        // masks, so one offset serves both.
        for (int c = 0; c < 3 && form.bitFields; ++c)
            qToLittleEndian<quint32>(form.masks[size_t(c)], d + 54 + 4 * c);
    }
    for (int i = 0; i < colours; ++i) {
        uchar* at = reinterpret_cast<uchar*>(d) + 14 + form.infoSize + masksAfter + i * entry;
        at[0] = uchar(qBlue(palette[size_t(i)]));
        at[1] = uchar(qGreen(palette[size_t(i)]));
        at[2] = uchar(qRed(palette[size_t(i)]));
    }
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        // Without topDown the last picture row comes first in the file.
        uchar* row = reinterpret_cast<uchar*>(d) + offset + stride * (form.topDown ? y : h - 1 - y);
        for (int x = 0; x < w; ++x) {
            // Unsigned arithmetic wraps, so the pattern is the same on every run. Up to 29 bits
            // remain, so the spare top byte of a 32-bit pixel is often not zero and a reader has
            // to ignore it.
            const quint32 v = quint32(x * 2654435761u ^ y * 40503u ^ (x * y)) >> 3;
            if (colours) {
                const int index = int(v % quint32(colours));
                const int bit = x * form.bits;
                // The leftmost pixel takes the highest bits. At 1 bit, x = 10 lands in byte 1,
                // shifted by 8 - 1 - 2 = 5. The OR relies on the buffer starting as zeros.
                row[bit / 8] |= uchar(index << (8 - form.bits - bit % 8));
                picture.setPixel(x, y, palette[size_t(index)]);
            } else if (form.bits == 24) {
                row[3 * x] = uchar(v);
                row[3 * x + 1] = uchar(v >> 8);
                row[3 * x + 2] = uchar(v >> 16);
                picture.setPixel(x, y, qRgb(uchar(v >> 16), uchar(v >> 8), uchar(v)));
            } else {
                const quint32 stored = form.bits == 16 ? v & 0xFFFF : v;
                for (int b = 0; b < form.bits / 8; ++b)
                    row[form.bits / 8 * x + b] = uchar(stored >> (8 * b));
                picture.setPixel(x, y, qRgb(level(stored, form.masks[0]), level(stored, form.masks[1]), level(stored, form.masks[2])));
            }
        }
    }
    return {bytes, picture};
}

// Each pixel of `region` at 1/`d` the rounded mean of the pixels it covers.
QImage blockMeans(const QImage& picture, const QRect& region, int d)
{
    // Grown outward to whole blocks. At d = 8, x from 33 to 545 becomes blocks 4 to 68, so the
    // result is 65 wide and covers pixels 32 to 551.
    const QRect from(region.x() / d, region.y() / d, (region.right() + d) / d - region.x() / d,
                     (region.bottom() + d) / d - region.y() / d);
    QImage result(from.size(), QImage::Format_RGB32);
    for (int by = 0; by < from.height(); ++by)
        for (int bx = 0; bx < from.width(); ++bx) {
            int sum[3] = {}, n = 0;
            // Blocks cut by the picture's edge average just the pixels they have, which is why n
            // is counted.
            for (int y = (from.y() + by) * d; y < std::min(picture.height(), (from.y() + by + 1) * d); ++y)
                for (int x = (from.x() + bx) * d; x < std::min(picture.width(), (from.x() + bx + 1) * d); ++x, ++n) {
                    sum[0] += qRed(picture.pixel(x, y));
                    sum[1] += qGreen(picture.pixel(x, y));
                    sum[2] += qBlue(picture.pixel(x, y));
                }
            result.setPixel(bx, by, qRgb((sum[0] + n / 2) / n, (sum[1] + n / 2) / n, (sum[2] + n / 2) / n));
        }
    return result;
}

const std::array<quint32, 3> k555{0x7C00, 0x03E0, 0x001F}, k565{0xF800, 0x07E0, 0x001F};
const std::array<quint32, 3> kBgrx{0xFF0000, 0xFF00, 0xFF}, kRgbx{0xFF, 0xFF00, 0xFF0000};

} // namespace

// Every uncompressed form of bitmap, stored either way up, is streamed into
// regions at each scale and into squares exactly as the whole picture gives
// them; Qt reads the same files to the same picture.
TEST(BitmapForms, EveryFormReadsAsTheWholePictureGivesIt)
{
    QTemporaryDir dir;
    const BmpForm forms[] = {
        {"1-bit", 1, 40, false, {}, false},
        {"4-bit", 4, 40, false, {}, false},
        {"8-bit", 8, 40, false, {}, false},
        {"8-bit top-down", 8, 40, false, {}, true},
        {"16-bit 555", 16, 40, false, k555, false},
        {"16-bit 565 bit fields", 16, 40, true, k565, true},
        {"24-bit", 24, 40, false, {}, false},
        {"24-bit top-down", 24, 40, false, {}, true},
        {"24-bit core header", 24, 12, false, {}, false},
        {"32-bit", 32, 40, false, kBgrx, false},
        {"32-bit bit fields, V4 header, top-down", 32, 108, true, kRgbx, true},
    };
    // Neither side divides by 2 or 8, and 701 pixels leave padding or unused bits at the end of a
    // row in the forms below 32 bits.
    const QSize size(701, 433);
    for (const BmpForm& form : forms) {
        const auto [bytes, picture] = bitmap(form, size);
        const QString path = dir.filePath(QStringLiteral("%1.bmp").arg(QString::fromLatin1(form.name)));
        writeBytes(path, bytes);
        QBuffer buffer;
        buffer.setData(bytes);
        const QImage byQt = QImageReader(&buffer, "BMP").read().convertToFormat(QImage::Format_RGB32);
        if (form.bits != 16) { // Qt widens 5 and 6 bits its own way
            EXPECT_EQ(byQt, picture) << form.name;
        }

        // Starts off the block grid at 1/2 and 1/8, so the outward rounding is tested too.
        const QRect region(33, 17, 513, 399);
        for (int d : {1, 2, 8})
            EXPECT_EQ(platform::PictureReader(path).read(region, d), d == 1 ? picture.copy(region) : blockMeans(picture, region, d))
                << form.name << " 1/" << d;
        // The whole 701 by 433 picture is expected although just 80 by 50 is asked for.
        EXPECT_EQ(platform::readPicturePreview(path, QSize(80, 50)).picture, picture) << form.name;
        // The first square already has the target side; the second spans the full height and
        // shrinks by a ratio that is not whole.
        for (const QRect square : {QRect(100, 50, 324, 324), QRect(3, 0, 433, 433)})
            EXPECT_EQ(platform::PictureReader(path).readSquare(square, 324), platform::downscaleSquare(picture, square, 324))
                << form.name << " " << square.width();
    }
}
