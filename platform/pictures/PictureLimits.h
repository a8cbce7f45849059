#pragma once

#include <cstdint>

namespace platform {

// The largest of the game's own data pictures, decoded whole into memory: far
// beyond any the game shows, and small enough that a few bytes of header
// cannot ask for gigabytes.
constexpr std::int64_t MaxPictureSide = 16384;
constexpr std::int64_t MaxPicturePixels = 64LL * 1024 * 1024;

constexpr bool pictureSizeFits(std::int64_t width, std::int64_t height)
{
    return width > 0 && height > 0 && width <= MaxPictureSide && height <= MaxPictureSide
        && width * height <= MaxPicturePixels;
}

// A picture the player names may be as large as its format allows: what it
// costs is weighed against the picture budget (PictureBudget.h) at the scale
// it is read. A bitmap's side is held to JPEG's own limit.
constexpr std::int64_t MaxBitmapSide = 65535;

// The most the game reads of a player's picture: the whole of a JPEG file, the
// pixels a bitmap's header declares (what follows them is never read). A
// 200-megapixel JPEG is about 100 MB and a 16384-square 32-bit bitmap 1 GB.
constexpr std::int64_t MaxPictureFileBytes = 1536LL * 1024 * 1024;

// The most scans a JPEG may have. A progressive file from a camera or an
// editor has ten or so, a hand-tuned one a few dozen; each scan is a pass over
// all the picture's coefficients, so a file of hundreds of tiny scans takes
// seconds to decode for nothing.
constexpr int MaxJpegScans = 300;

// The largest bitmap previewed from all its pixels (16 MB in colour).
constexpr std::int64_t MaxWholeBitmapPreviewPixels = 4LL * 1024 * 1024;

} // namespace platform
