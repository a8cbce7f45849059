#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace platform {

// The bytes at the start of a bitmap file that checkBmpHeader looks at.
constexpr std::int64_t BmpHeadBytes = 54;

// What a bitmap's headers say about its picture.
struct BmpHeader {
    enum Compression : std::uint32_t { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, AlphaBitFields = 6 };
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool topDown = false;
    int bits = 0;
    std::uint32_t compression = Rgb;
    std::int64_t infoSize = 0;
    // Where the pixels start, and how many bytes from the start the picture takes.
    std::int64_t offset = 0;
    std::int64_t end = 0;
};

// Qt's BMP reader fills a file cut short with black and reports success, and
// takes a header's word for the size of the picture it allocates. Reads the
// header (`head`, the file's first BmpHeadBytes or more, or all of a shorter
// file) and checks it against the file's size before anything else is read;
// raises AppError naming `name` and the reason when the file is short or its
// dimensions are beyond what `fits` allows.
BmpHeader readBmpHeader(const QByteArray& head, std::int64_t fileSize, const QString& name,
                        bool (*fits)(std::int64_t width, std::int64_t height));

// The same within the limits of the game's own data pictures.
BmpHeader checkBmpHeader(const QByteArray& head, std::int64_t fileSize, const QString& name);

// A bitmap refused: "`name` はビットマップとして読み込めません (`reason`)".
[[noreturn]] void refuseBitmap(const QString& name, const QString& reason);

} // namespace platform
