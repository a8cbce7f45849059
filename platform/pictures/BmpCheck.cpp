/*
 * Reads a bitmap's headers and checks that the file is long enough for what they promise, before
 * anyone decodes it. readBmpHeader does the work and takes the test of the picture's size from its
 * caller; checkBmpHeader supplies the pictureSizeFits one. The checks run in order, each making
 * sure of the bytes or values the next step uses, and a failed one leaves through refuseBitmap as
 * an AppError.
 */
#include "platform/pictures/BmpCheck.h"

#include "platform/core/AppError.h"
#include "platform/pictures/PictureLimits.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace platform {
namespace {

constexpr std::int64_t FileHeaderSize = 14;
constexpr std::int64_t CoreHeaderSize = 12;

// The casts keep a byte of 0x80 or more from being sign-extended where char is signed. There is no
// bounds check beyond QByteArray's own: the caller must know that both bytes are there.
std::uint32_t u16(const QByteArray& d, int at)
{
    return static_cast<std::uint8_t>(d[at]) | static_cast<std::uint8_t>(d[at + 1]) << 8;
}

std::uint32_t u32(const QByteArray& d, int at) { return u16(d, at) | u16(d, at + 2) << 16; }

QString cutShort(std::int64_t needed, std::int64_t present)
{
    return QCoreApplication::translate("BmpCheck",
                                       "ファイルが途中で切れています: %1 バイト必要、%2 バイトしかありません")
        .arg(needed)
        .arg(present);
}

} // namespace

// Does not return, and callers rely on that: they go on after it as if the check had passed.
void refuseBitmap(const QString& name, const QString& reason)
{
    // Both texts go in with one arg call, so a %1 or %2 inside a file name is not taken for a
    // placeholder.
    throw AppError(
        QCoreApplication::translate("BmpCheck", "%1 はビットマップとして読み込めません (%2)").arg(name, reason));
}

// `head` must hold the start of the file, up to byte 38 where the file has that many, since
// lengths are checked against `fileSize`.
BmpHeader readBmpHeader(const QByteArray& head, std::int64_t fileSize, const QString& name,
                        bool (*fits)(std::int64_t width, std::int64_t height))
{
    const std::int64_t present = fileSize;
    if (head.size() < 2 || head[0] != 'B' || head[1] != 'M')
        refuseBitmap(name, QCoreApplication::translate("BmpCheck", "BMP の見出しがありません"));
    if (present < FileHeaderSize + 4)
        refuseBitmap(name, cutShort(FileHeaderSize + 4, present));
    const std::int64_t declared = u32(head, 2);
    // Only a file shorter than it declares is refused; extra bytes at its end are accepted.
    if (declared > present)
        refuseBitmap(name, cutShort(declared, present));

    BmpHeader h;
    h.infoSize = u32(head, 14);
    // A header size below 12 is counted as 12 here and refused further down for the size itself.
    if (present < FileHeaderSize + std::max(h.infoSize, CoreHeaderSize))
        refuseBitmap(name, cutShort(FileHeaderSize + std::max(h.infoSize, CoreHeaderSize), present));
    std::int64_t imageSize = 0;
    if (h.infoSize == CoreHeaderSize) {
        h.width = u16(head, 18);
        h.height = u16(head, 20);
        h.bits = static_cast<int>(u16(head, 24));
    } else if (h.infoSize >= 40) {
        h.width = static_cast<std::int32_t>(u32(head, 18));
        // Widened to 64 bits before the sign is dropped, since the lowest 32-bit value has no
        // positive counterpart. A negative height marks rows stored from the top down.
        const std::int64_t height = static_cast<std::int32_t>(u32(head, 22));
        h.topDown = height < 0;
        h.height = std::abs(height);
        h.bits = static_cast<int>(u16(head, 28));
        h.compression = u32(head, 30);
        imageSize = u32(head, 34);
    } else {
        refuseBitmap(name, QCoreApplication::translate("BmpCheck", "情報ヘッダの大きさ %1 は不正です").arg(h.infoSize));
    }
    // Comes before the sizes are multiplied, so that the products below work on sides the caller
    // has accepted.
    if (!fits(h.width, h.height))
        refuseBitmap(name,
                     QCoreApplication::translate("BmpCheck", "大きさ %1×%2 は扱えません").arg(h.width).arg(h.height));

    h.offset = u32(head, 10);
    std::int64_t pixelBytes = 0;
    if (h.compression == BmpHeader::Rgb || h.compression == BmpHeader::BitFields
        || h.compression == BmpHeader::AlphaBitFields)
        pixelBytes = (h.width * h.bits + 31) / 32 * 4 * h.height;
    else if (h.compression == BmpHeader::Rle8 || h.compression == BmpHeader::Rle4)
        // Without its size, run-length data takes at most two bytes a pixel
        // and an end mark for each row.
        pixelBytes = imageSize > 0 ? imageSize : std::min(present - h.offset, 2 * (h.width + 1) * h.height + 2);
    if (h.offset + pixelBytes > present)
        refuseBitmap(name, cutShort(h.offset + pixelBytes, present));
    // Never less than the bytes already read, so the end takes in the headers even where the
    // pixels stop sooner.
    h.end = std::max<std::int64_t>(h.offset + pixelBytes, head.size());
    return h;
}

BmpHeader checkBmpHeader(const QByteArray& head, std::int64_t fileSize, const QString& name)
{
    return readBmpHeader(head, fileSize, name, [](std::int64_t w, std::int64_t h) { return pictureSizeFits(w, h); });
}

} // namespace platform
