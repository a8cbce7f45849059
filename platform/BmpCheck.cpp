/*
 * Works out from a bitmap's header how many leading bytes its picture needs, and refuses a file
 * that has fewer. Fields are read from `head` at fixed offsets, lowest byte first. refuse()
 * throws, so each step relies on the checks above it: the file's length is tested before the
 * fields are read, and the dimensions are bounded before they are multiplied.
 */
#include "platform/BmpCheck.h"

#include "platform/AppError.h"
#include "platform/PictureLimits.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace platform {
namespace {

constexpr std::int64_t FileHeaderSize = 14;
constexpr std::int64_t CoreHeaderSize = 12;

enum Compression : std::uint32_t { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

std::uint32_t u16(const QByteArray& d, int at)
{
    // Plain char may be signed; without the casts a byte of 0xFF would become -1 and set all the
    // higher bits. The bytes 34 12 (hex) give 0x1234.
    return static_cast<std::uint8_t>(d[at]) | static_cast<std::uint8_t>(d[at + 1]) << 8;
}

std::uint32_t u32(const QByteArray& d, int at) { return u16(d, at) | u16(d, at + 2) << 16; }

[[noreturn]] void refuse(const QString& name, const QString& reason)
{
    throw AppError(QStringLiteral("%1 はビットマップとして読み込めません (%2)").arg(name, reason));
}

QString cutShort(std::int64_t needed, std::int64_t present)
{
    return QStringLiteral("ファイルが途中で切れています: %1 バイト必要、%2 バイトしかありません").arg(needed).arg(present);
}

} // namespace

std::int64_t checkBmpHeader(const QByteArray& head, std::int64_t fileSize, const QString& name)
{
    const std::int64_t present = fileSize;
    if (head.size() < 2 || head[0] != 'B' || head[1] != 'M')
        refuse(name, QStringLiteral("BMP の見出しがありません"));
    if (present < FileHeaderSize + 4)
        refuse(name, cutShort(FileHeaderSize + 4, present));
    const std::int64_t declared = u32(head, 2);
    // Only a declared size beyond the real one is refused; extra bytes after the picture are
    // accepted.
    if (declared > present)
        refuse(name, cutShort(declared, present));

    const std::int64_t infoSize = u32(head, 14);
    if (present < FileHeaderSize + std::max(infoSize, CoreHeaderSize))
        refuse(name, cutShort(FileHeaderSize + std::max(infoSize, CoreHeaderSize), present));
    std::int64_t width, height, bits;
    std::uint32_t compression = Rgb;
    std::int64_t imageSize = 0;
    if (infoSize == CoreHeaderSize) {
        width = u16(head, 18);
        height = u16(head, 20);
        bits = u16(head, 24);
    } else if (infoSize >= 40) {
        width = static_cast<std::int32_t>(u32(head, 18));
        // A negative height marks rows stored top to bottom. It is widened to 64 bits first
        // because the lowest 32-bit value has no positive counterpart in 32 bits.
        height = std::abs(static_cast<std::int64_t>(static_cast<std::int32_t>(u32(head, 22))));
        bits = u16(head, 28);
        compression = u32(head, 30);
        imageSize = u32(head, 34);
    } else {
        refuse(name, QStringLiteral("情報ヘッダの大きさ %1 は不正です").arg(infoSize));
    }
    if (!pictureSizeFits(width, height))
        refuse(name, QStringLiteral("大きさ %1×%2 は扱えません").arg(width).arg(height));

    const std::int64_t offset = u32(head, 10);
    std::int64_t pixelBytes = 0;
    // Each row is padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) /
    // 32 = 4 words, so 16 bytes.
    if (compression == Rgb || compression == BitFields)
        pixelBytes = (width * bits + 31) / 32 * 4 * height;
    else if (compression == Rle8 || compression == Rle4)
        // Without its size, run-length data takes at most two bytes a pixel
        // and an end mark for each row.
        pixelBytes = imageSize > 0 ? imageSize : std::min(present - offset, 2 * (width + 1) * height + 2);
    if (offset + pixelBytes > present)
        refuse(name, cutShort(offset + pixelBytes, present));
    // Never less than the bytes already read into `head`, even if the picture ends sooner.
    return std::max<std::int64_t>(offset + pixelBytes, head.size());
}

} // namespace platform
