/*
 * Turns one bitmap file into images: a clipped region, that region shrunk by a whole factor, or a
 * square scaled to a given side. The constructor checks the headers and prepares a palette or
 * three colour channels, from which convert later makes colours. read and readSquare both take
 * their rows from forEachRow, which gets them from the file in chunks or, for run-length data,
 * from an image decoded by Qt, so neither has to know how the rows are stored. readBytes and
 * squareBytes estimate the memory of those two and have to change along with them.
 */
#include "platform/pictures/Bitmap.h"

#include "platform/core/DecodeCancelled.h"
#include "platform/pictures/Downscale.h"
#include "platform/pictures/Jpeg.h"
#include "platform/pictures/PictureBudget.h"
#include "platform/pictures/PictureFile.h"
#include "platform/pictures/PictureLimits.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>

#include <algorithm>
#include <bit>
#include <cstring>
#include <unistd.h>

namespace platform {
namespace {

// The headers of every kind of bitmap, with bit-field masks and a full palette.
constexpr std::int64_t FullHeadBytes = 14 + 124 + 16 + 256 * 4;
// Rows are read from the file this many bytes at a time, or one row where a
// row is longer.
constexpr std::int64_t ChunkBytes = 1024 * 1024;

// The top byte is cast before its shift because a uchar promotes to int, where a value such as
// 0x80 moved up by 24 would reach the sign bit.
std::uint32_t u32(const uchar* at) { return at[0] | at[1] << 8 | at[2] << 16 | std::uint32_t(at[3]) << 24; }

// Handed to readBmpHeader as its size test. It bounds each side but not the area; what a read
// costs is told by readBytes and squareBytes.
bool bitmapSizeFits(std::int64_t width, std::int64_t height)
{
    return width > 0 && height > 0 && width <= MaxBitmapSide && height <= MaxBitmapSide;
}

// convert, readPalette and readMasks handle just the depths let through here, so a new depth or
// compression needs support there first. An unknown compression falls out of the switch and is
// refused.
bool depthReadable(int bits, std::uint32_t compression)
{
    switch (compression) {
    case BmpHeader::Rgb:
        return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case BmpHeader::BitFields:
    case BmpHeader::AlphaBitFields:
        return bits == 16 || bits == 32;
    case BmpHeader::Rle8:
        return bits == 8;
    case BmpHeader::Rle4:
        return bits == 4;
    }
    return false;
}

} // namespace

// Keeps the stream's descriptor without owning it: the stream must stay open for as long as
// pictures are read. All reading uses pread, which leaves the file position alone.
BitmapPicture::BitmapPicture(std::FILE* stream, std::int64_t fileSize, const QString& name)
    : fd_(fileno(stream)), fileSize_(fileSize), name_(name)
{
    QByteArray head(qsizetype(std::min(fileSize, FullHeadBytes)), Qt::Uninitialized);
    if (::pread(fd_, head.data(), size_t(head.size()), 0) != head.size())
        refuseBitmap(name_, QCoreApplication::translate("Bitmap", "ファイルを読み込めません"));
    header_ = readBmpHeader(head, fileSize, name_, bitmapSizeFits);
    // The end of the bitmap's own data is measured, not the file's length, so bytes trailing after
    // the picture do not count against the limit.
    if (header_.end > MaxPictureFileBytes)
        refuseTooLarge(name_, header_.end);
    if (!depthReadable(header_.bits, header_.compression))
        refuseBitmap(name_,
                     QCoreApplication::translate("Bitmap", "%1 ビット、圧縮方式 %2 のビットマップには対応していません")
                         .arg(header_.bits)
                         .arg(header_.compression));
    // After the depth check, eight bits or fewer means 1, 4 or 8, the palette depths; 16, 24 and
    // 32 remain for the other branch.
    if (header_.bits <= 8)
        readPalette(head);
    else
        readMasks(head);
}

void BitmapPicture::readPalette(const QByteArray& head)
{
    // The 12-byte header has palette entries of three bytes and no field for the number of
    // colours; the longer ones have four-byte entries.
    const bool core = header_.infoSize == 12;
    const std::int64_t entry = core ? 3 : 4;
    std::int64_t start = 14 + header_.infoSize;
    if (header_.infoSize == 40 && header_.compression == BmpHeader::BitFields)
        start += 12;
    std::int64_t count = std::int64_t(1) << header_.bits;
    // The number of colours used lies in bytes 46 to 49. Zero stands for a full palette, and a
    // number above what the depth can index is cut down to that.
    if (!core && head.size() >= 50) {
        const std::uint32_t used = u32(reinterpret_cast<const uchar*>(head.constData()) + 46);
        if (used > 0)
            count = std::min<std::int64_t>(count, used);
    }
    // The palette cannot run into the pixels or past the bytes read. With a 40-byte header, pixels
    // at offset 118 leave (118 - 54) / 4 = 16 entries; an offset before the palette's start gives
    // a negative number, clamped to none.
    count = std::clamp<std::int64_t>((std::min<std::int64_t>(header_.offset, head.size()) - start) / entry, 0, count);
    const auto* at = reinterpret_cast<const uchar*>(head.constData()) + start;
    for (std::int64_t i = 0; i < count; ++i, at += entry)
        palette_.push_back(qRgb(at[2], at[1], at[0]));
    // Indices beyond the palette show black, as Qt shows them.
    palette_.resize(size_t(1) << header_.bits, qRgb(0, 0, 0));
}

void BitmapPicture::readMasks(const QByteArray& head)
{
    std::array<std::uint32_t, 3> masks{};
    // Without masks in the file the layout is fixed: five bits a colour in 16-bit pixels, eight in
    // 32-bit ones. A 24-bit bitmap gets masks here too, but convert reads its bytes directly.
    if (header_.compression == BmpHeader::Rgb) {
        if (header_.bits == 16)
            masks = {0x7C00, 0x03E0, 0x001F};
        else
            masks = {0xFF0000, 0x00FF00, 0x0000FF};
    } else {
        // Inside a version 2 or later header, after a plain one otherwise.
        if (head.size() < 14 + 40 + 12)
            refuseBitmap(name_, QCoreApplication::translate("Bitmap", "ビットフィールドがありません"));
        const auto* at = reinterpret_cast<const uchar*>(head.constData()) + 14 + 40;
        masks = {u32(at), u32(at + 4), u32(at + 8)};
    }
    // A 16-bit pixel has no bits above the sixteenth; left in the mask, they would raise the
    // channel's maximum and darken the colour.
    if (header_.bits == 16)
        for (std::uint32_t& m : masks)
            m &= 0xFFFF;
    for (int c = 0; c < 3; ++c) {
        Channel& channel = channels_[size_t(c)];
        channel.mask = masks[size_t(c)];
        // A colour without a mask keeps its zeroed channel, which convert shows as 0. Going on
        // would shift by 32, which is undefined for a 32-bit value.
        if (channel.mask == 0)
            continue;
        // For the mask 0x07E0 the shift is 5 and the maximum 63.
        channel.shift = std::countr_zero(channel.mask);
        channel.max = channel.mask >> channel.shift;
    }
}

// Run-length rows vary in length, so a row's place in the file cannot be computed from its number.
bool BitmapPicture::streamed() const
{
    return header_.compression != BmpHeader::Rle8 && header_.compression != BmpHeader::Rle4;
}

// Rows are padded to a multiple of four bytes: ten pixels of 1 bit take (10 + 31) / 32 * 4 = 4
// bytes.
std::int64_t BitmapPicture::rowBytes() const { return (header_.width * header_.bits + 31) / 32 * 4; }

// The most that forEachRow's two buffers take: a chunk of whole rows and one line of colours at
// four bytes a pixel. A region of few rows needs less.
std::int64_t BitmapPicture::chunkBytes() const
{
    return std::max(ChunkBytes / rowBytes(), std::int64_t(1)) * rowBytes() + header_.width * 4;
}

// A run-length bitmap through Qt: the file's bytes and Qt's picture of one
// byte a pixel, whose rows are turned to colour one at a time.
std::int64_t BitmapPicture::wholeBytes() const
{
    return header_.end + header_.width * header_.height + 64 * 1024;
}

// `stored` points at column 0 of the row, whatever `left` is. Both ends are included, so `out`
// needs room for right - left + 1 colours.
void BitmapPicture::convert(const uchar* stored, int left, int right, QRgb* out) const
{
    const int bits = header_.bits;
    if (bits <= 8) {
        const unsigned mask = (1u << bits) - 1;
        for (int x = left; x <= right; ++x) {
            // The leftmost pixel sits in the highest bits of its byte. At 4 bits, column 3 starts
            // at bit 12: byte 1, shifted by 8 - 4 - 4 = 0, so the low half. The palette has an
            // entry for each value the mask lets through, so the index needs no check.
            const std::int64_t bit = std::int64_t(x) * bits;
            *out++ = palette_[(stored[bit / 8] >> (8 - bits - bit % 8)) & mask];
        }
        return;
    }
    if (bits == 24) {
        for (const uchar* p = stored + std::int64_t(left) * 3; p <= stored + std::int64_t(right) * 3; p += 3)
            *out++ = qRgb(p[2], p[1], p[0]);
        return;
    }
    // Stretches a channel to 0..255, rounding to nearest: 16 of 31 gives (16 * 255 + 15) / 31 =
    // 132. The product is 64 bits wide because a wide mask would overflow 32.
    const auto level = [](const Channel& c, std::uint32_t v) -> int {
        if (c.mask == 0)
            return 0;
        const std::uint32_t value = (v & c.mask) >> c.shift;
        return int((std::uint64_t(value) * 255 + c.max / 2) / c.max);
    };
    for (int x = left; x <= right; ++x) {
        const uchar* p = stored + std::int64_t(x) * (bits / 8);
        const std::uint32_t v = bits == 16 ? std::uint32_t(p[0] | p[1] << 8) : u32(p);
        *out++ = qRgb(level(channels_[0], v), level(channels_[1], v), level(channels_[2], v));
    }
}

// `row` gets the same buffer each time and must use or copy it before returning. A stop request is
// looked for before each row and ends the walk with DecodeCancelled. The bounds are not clipped
// here: they must lie inside the picture.
template <typename Row>
void BitmapPicture::forEachRow(int top, int bottom, int left, int right, std::stop_token stop, Row row)
{
    if (!streamed()) {
        // Decoded whole by Qt, one byte a pixel; no copy of it is made.
        const QImage whole = readWhole();
        const QList<QRgb> colours = whole.colorTable();
        std::vector<QRgb> line(size_t(right - left + 1));
        for (int y = top; y <= bottom; ++y) {
            if (stop.stop_requested())
                throw DecodeCancelled();
            const uchar* index = whole.constScanLine(y) + left;
            for (size_t x = 0; x < line.size(); ++x)
                line[x] = index[x] < colours.size() ? colours[index[x]] : qRgb(0, 0, 0);
            row(y, line.data());
        }
        return;
    }
    const std::int64_t stride = rowBytes();
    // At 1920 pixels of 24 bits a row takes 5760 bytes, so a chunk holds 182 rows. A row longer
    // than the chunk size still gets a chunk of one.
    const int perChunk = int(std::max(ChunkBytes / stride, std::int64_t(1)));
    std::vector<uchar> chunk(size_t(std::min(perChunk, bottom - top + 1) * stride));
    std::vector<QRgb> line(size_t(right - left + 1));
    for (int first = top; first <= bottom; first += perChunk) {
        const int last = std::min(bottom, first + perChunk - 1);
        // The chunk's rows lie together in the file, in reverse when stored
        // from the bottom up.
        const std::int64_t firstStored = header_.topDown ? first : header_.height - 1 - last;
        const std::int64_t bytes = std::int64_t(last - first + 1) * stride;
        if (::pread(fd_, chunk.data(), size_t(bytes), off_t(header_.offset + firstStored * stride)) != bytes)
            refuseBitmap(name_, QCoreApplication::translate("Bitmap", "ファイルが途中で切れています"));
        for (int y = first; y <= last; ++y) {
            if (stop.stop_requested())
                throw DecodeCancelled();
            // Position within the chunk. In a bottom-up picture of 100 rows, shown rows 0 to 9 are
            // stored as 90 to 99, so row 0 is at 99 - 90 = 9, the chunk's last.
            const std::int64_t stored = (header_.topDown ? y : header_.height - 1 - y) - firstStored;
            convert(chunk.data() + stored * stride, left, right, line.data());
            row(y, line.data());
        }
    }
}

QImage BitmapPicture::readWhole()
{
    QByteArray data(qsizetype(header_.end), Qt::Uninitialized);
    if (::pread(fd_, data.data(), size_t(data.size()), 0) != data.size())
        refuseBitmap(name_, QCoreApplication::translate("Bitmap", "ファイルが途中で切れています"));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "BMP");
    // The picture budget has already allowed for it, whatever Qt's own limit.
    reader.setAllocationLimit(int(PictureBudgetBytes / (1024 * 1024)));
    const QImage picture = reader.read();
    if (picture.isNull())
        refuseBitmap(name_, reader.errorString());
    // forEachRow takes each byte of a scan line as a palette index, which holds for this format
    // alone.
    if (picture.format() != QImage::Format_Indexed8)
        refuseBitmap(name_, QCoreApplication::translate("Bitmap", "ファイルを読み込めません"));
    return picture;
}

// Clips and scales the region as read does. The last term of the result covers the running sums,
// of which read keeps three of four bytes for each column.
std::int64_t BitmapPicture::readBytes(const QRect& region, int denominator) const
{
    const QRect scaled = scaledRegion(region.intersected(QRect(QPoint(0, 0), size())), denominator);
    const std::int64_t result = std::int64_t(scaled.width()) * scaled.height() * 4 + std::int64_t(scaled.width()) * 4 * 4;
    return result + (streamed() ? chunkBytes() : wholeBytes());
}

QImage BitmapPicture::read(const QRect& region, int denominator, std::stop_token stop)
{
    const QRect wanted = region.intersected(QRect(QPoint(0, 0), size()));
    if (wanted.isEmpty())
        return {};
    if (denominator == 1) {
        QImage part(wanted.size(), QImage::Format_RGB32);
        forEachRow(wanted.top(), wanted.bottom(), wanted.left(), wanted.right(), stop, [&](int y, const QRgb* line) {
            std::memcpy(part.scanLine(y - wanted.top()), line, size_t(wanted.width()) * 4);
        });
        return part;
    }
    // Each result pixel the mean of the block of pixels it covers.
    const QRect scaled = scaledRegion(wanted, denominator);
    // Whole blocks are averaged, counted from the picture's corner, so pixels just outside the
    // wanted region can contribute; only the picture's own edge cuts a block short.
    const QRect covered = QRect(scaled.topLeft() * denominator, scaled.size() * denominator).intersected(QRect(QPoint(0, 0), size()));
    QImage part(scaled.size(), QImage::Format_RGB32);
    std::vector<std::uint32_t> sums(size_t(scaled.width()) * 3);
    forEachRow(covered.top(), covered.bottom(), covered.left(), covered.right(), stop, [&](int y, const QRgb* line) {
        for (int x = covered.left(); x <= covered.right(); ++x) {
            std::uint32_t* sum = &sums[size_t(x / denominator - scaled.left()) * 3];
            const QRgb p = line[x - covered.left()];
            sum[0] += std::uint32_t(qRed(p));
            sum[1] += std::uint32_t(qGreen(p));
            sum[2] += std::uint32_t(qBlue(p));
        }
        // The sums gather until a block's last row, or the last row of all, and are then written
        // out as one result row.
        if (y % denominator != denominator - 1 && y != covered.bottom())
            return;
        // Blocks at the edge are divided by the pixels they really hold. In a 10×10 picture at
        // denominator 4, the last block starts at 8 and has 2 rows and 2 columns, so n is 4, not
        // 16.
        const int rows = y - std::max(covered.top(), y / denominator * denominator) + 1;
        auto* out = reinterpret_cast<QRgb*>(part.scanLine(y / denominator - scaled.top()));
        for (int i = 0; i < scaled.width(); ++i) {
            const int x0 = (scaled.left() + i) * denominator;
            const int columns = std::min(covered.right(), x0 + denominator - 1) - std::max(covered.left(), x0) + 1;
            const std::uint32_t n = std::uint32_t(rows * columns);
            std::uint32_t* sum = &sums[size_t(i) * 3];
            // Adding half of n rounds to nearest: a sum of 10 over 4 pixels gives 3.
            out[i] = qRgb(int((sum[0] + n / 2) / n), int((sum[1] + n / 2) / n), int((sum[2] + n / 2) / n));
        }
        std::fill(sums.begin(), sums.end(), 0u);
    });
    return part;
}

std::int64_t BitmapPicture::squareBytes(int side) const
{
    return SquareAverager::bytes(side) + std::int64_t(side) * side * 4 + (streamed() ? chunkBytes() : wholeBytes());
}

// The averager names the rows and columns it needs and nothing clips them to the picture, so the
// square must lie inside it. A square already of the right size is copied without averaging.
QImage BitmapPicture::readSquare(const QRect& square, int side, std::stop_token stop)
{
    if (square.width() == side && square.height() == side)
        return read(square, 1, stop);
    SquareAverager averager(QRectF(square), side);
    forEachRow(averager.top(), averager.bottom(), averager.left(), averager.right(), stop,
               [&](int y, const QRgb* line) { averager.add(y, line); });
    return averager.result();
}

} // namespace platform
