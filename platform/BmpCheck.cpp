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

void checkBmpData(const QByteArray& data, const QString& name)
{
    const std::int64_t present = data.size();
    if (present < 2 || data[0] != 'B' || data[1] != 'M')
        refuse(name, QStringLiteral("BMP の見出しがありません"));
    if (present < FileHeaderSize + 4)
        refuse(name, cutShort(FileHeaderSize + 4, present));
    const std::int64_t declared = u32(data, 2);
    if (declared > present)
        refuse(name, cutShort(declared, present));

    const std::int64_t infoSize = u32(data, 14);
    if (present < FileHeaderSize + std::max(infoSize, CoreHeaderSize))
        refuse(name, cutShort(FileHeaderSize + std::max(infoSize, CoreHeaderSize), present));
    std::int64_t width, height, bits;
    std::uint32_t compression = Rgb;
    std::int64_t imageSize = 0;
    if (infoSize == CoreHeaderSize) {
        width = u16(data, 18);
        height = u16(data, 20);
        bits = u16(data, 24);
    } else if (infoSize >= 40) {
        width = static_cast<std::int32_t>(u32(data, 18));
        height = std::abs(static_cast<std::int64_t>(static_cast<std::int32_t>(u32(data, 22))));
        bits = u16(data, 28);
        compression = u32(data, 30);
        imageSize = u32(data, 34);
    } else {
        refuse(name, QStringLiteral("情報ヘッダの大きさ %1 は不正です").arg(infoSize));
    }
    if (!pictureSizeFits(width, height))
        refuse(name, QStringLiteral("大きさ %1×%2 は扱えません").arg(width).arg(height));

    const std::int64_t offset = u32(data, 10);
    std::int64_t pixelBytes = 0;
    if (compression == Rgb || compression == BitFields)
        pixelBytes = (width * bits + 31) / 32 * 4 * height;
    else if (compression == Rle8 || compression == Rle4)
        pixelBytes = imageSize;
    if (offset + pixelBytes > present)
        refuse(name, cutShort(offset + pixelBytes, present));
}

} // namespace platform
