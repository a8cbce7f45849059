/*
 * Finds the orientation in an EXIF payload and turns pixels by it. exifOrientation walks the first
 * TIFF directory through TiffReader and answers 1 for whatever it cannot read, so a damaged
 * segment leaves the picture as stored instead of failing it. orient then builds the shown picture
 * by looking up, for each of its pixels, the stored one it comes from.
 */
#include "platform/pictures/Exif.h"

#include "rules/Orientation.h"

#include <cstdint>

namespace platform {
namespace {

constexpr int kUpright = 1;
constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kShortType = 3;

// Reads the TIFF structure inside the segment, in either byte order, never
// past its end.
class TiffReader {
public:
    TiffReader(const unsigned char* data, qsizetype size, bool bigEndian)
        : data_(data), size_(size), bigEndian_(bigEndian) {}

    // Compares by subtraction, as offset + bytes could overflow. u16 and u32 check nothing
    // themselves, so a range is tested before they are called.
    bool has(qsizetype offset, qsizetype bytes) const { return offset >= 0 && bytes <= size_ && offset <= size_ - bytes; }

    uint16_t u16(qsizetype at) const
    {
        return bigEndian_ ? uint16_t(data_[at] << 8 | data_[at + 1]) : uint16_t(data_[at + 1] << 8 | data_[at]);
    }

    uint32_t u32(qsizetype at) const
    {
        return bigEndian_ ? uint32_t(u16(at)) << 16 | u16(at + 2) : uint32_t(u16(at + 2)) << 16 | u16(at);
    }

private:
    const unsigned char* data_;
    qsizetype size_;
    bool bigEndian_;
};

} // namespace

int exifOrientation(const QByteArray& app1)
{
    static const QByteArray header("Exif\0\0", 6);
    if (!app1.startsWith(header))
        return kUpright;
    const auto* tiff = reinterpret_cast<const unsigned char*>(app1.constData()) + header.size();
    const qsizetype size = app1.size() - header.size();
    // The byte order mark, the number 42 and the first directory's offset fill these 8 bytes, so
    // the reads up to u32(4) need no further check.
    if (size < 8)
        return kUpright;
    const QByteArray order(reinterpret_cast<const char*>(tiff), 2);
    if (order != "II" && order != "MM")
        return kUpright;
    const TiffReader r(tiff, size, order == "MM");
    if (r.u16(2) != 42)
        return kUpright;

    // The first directory describes the main picture.
    const qsizetype ifd = r.u32(4);
    if (!r.has(ifd, 2))
        return kUpright;
    const int entries = r.u16(ifd);
    for (int i = 0; i < entries; ++i) {
        // Entries of 12 bytes follow a two-byte count: for a directory at 8, entry 0 is at 10 and
        // entry 1 at 22.
        const qsizetype entry = ifd + 2 + 12 * qsizetype(i);
        if (!r.has(entry, 12))
            return kUpright;
        if (r.u16(entry) != kOrientationTag)
            continue;
        if (r.u16(entry + 2) != kShortType || r.u32(entry + 4) != 1)
            return kUpright;
        // A single short sits in the first two bytes of the four-byte value field in either byte
        // order, so it is read with u16, not u32.
        const int value = r.u16(entry + 8);
        return value >= 1 && value <= 8 ? value : kUpright;
    }
    return kUpright;
}

QImage orient(const QImage& stored, int orientation)
{
    const exif::Turn t = exif::turnOf(orientation);
    if (!t.swapAxes && !t.mirrorX && !t.mirrorY)
        return stored;
    const QImage source = stored.convertToFormat(QImage::Format_RGB32);
    const int w = source.width(), h = source.height();
    QImage shown(exif::shownSize(orientation, source.size()), QImage::Format_RGB32);
    for (int y = 0; y < shown.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            // Swapping comes first, so the mirrors act on stored axes and use the stored w and h.
            // In a stored 4×3 picture with swapAxes and mirrorY, shown (0, 0) comes from stored
            // (0, 2), the bottom left corner.
            int sx = t.swapAxes ? y : x;
            int sy = t.swapAxes ? x : y;
            if (t.mirrorX)
                sx = w - 1 - sx;
            if (t.mirrorY)
                sy = h - 1 - sy;
            out[x] = reinterpret_cast<const QRgb*>(source.constScanLine(sy))[sx];
        }
    }
    return shown;
}

} // namespace platform
