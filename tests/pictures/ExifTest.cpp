/*
 * Builds small EXIF payloads in either byte order and checks the orientation read from them, with
 * 1 expected for whatever is damaged, foreign or out of range.
 */
#include "platform/pictures/Exif.h"

#include <gtest/gtest.h>

namespace {

// An EXIF payload whose first directory holds one entry.
QByteArray exif(const QByteArray& order, uint16_t tag, uint16_t type, uint32_t count, uint16_t value)
{
    const bool big = order == "MM";
    auto u16 = [&](uint16_t v) {
        return big ? QByteArray{} + char(v >> 8) + char(v & 0xFF) : QByteArray{} + char(v & 0xFF) + char(v >> 8);
    };
    auto u32 = [&](uint32_t v) {
        return big ? u16(uint16_t(v >> 16)) + u16(uint16_t(v)) : u16(uint16_t(v)) + u16(uint16_t(v >> 16));
    };
    // The explicit length keeps the two NULs. Offset 8 counts from the byte order mark, so the
    // directory starts at byte 14. The 16-bit value fills the first half of its four-byte field.
    return QByteArray("Exif\0\0", 6) + order + u16(42) + u32(8) + u16(1) + u16(tag) + u16(type) + u32(count)
        + u16(value) + u16(0) + u32(0);
}

} // namespace

TEST(Exif, ReadsTheOrientationTagAndIgnoresWhatIsNotOne)
{
    // 32 bytes, with the entry at 16 to 27. Dropping 12 leaves 20, so the entry ends after its
    // type; byte 13 is the low byte of the directory offset, and 0x7F there points past the end.
    const QByteArray good = exif("MM", 0x0112, 3, 1, 6);
    const struct {
        const char* name;
        QByteArray payload;
        int expected;
    } cases[] = {
        {"big-endian 6", good, 6},
        {"little-endian 8", exif("II", 0x0112, 3, 1, 8), 8},
        {"little-endian 3", exif("II", 0x0112, 3, 1, 3), 3},
        {"other tag only", exif("MM", 0x010F, 3, 1, 6), 1},
        {"value 9 out of range", exif("MM", 0x0112, 3, 1, 9), 1},
        {"value 0", exif("II", 0x0112, 3, 1, 0), 1},
        {"wrong type", exif("MM", 0x0112, 4, 1, 6), 1},
        {"no Exif header", good.mid(6), 1},
        {"cut inside the entry", good.left(good.size() - 12), 1},
        {"cut after the header", good.left(14), 1},
        {"unknown byte order", QByteArray(good).replace(6, 2, "XX"), 1},
        {"directory beyond the end", QByteArray(good).replace(13, 1, "\x7F"), 1},
        {"empty", QByteArray(), 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::exifOrientation(c.payload), c.expected) << c.name;
}
