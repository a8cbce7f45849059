#pragma once

#include <cstdint>

namespace platform {

// The largest picture decoded whole into memory: far beyond any the game
// shows, and small enough that a few bytes of header cannot ask for gigabytes.
constexpr std::int64_t MaxPictureSide = 16384;
constexpr std::int64_t MaxPicturePixels = 64LL * 1024 * 1024;

constexpr bool pictureSizeFits(std::int64_t width, std::int64_t height)
{
    return width > 0 && height > 0 && width <= MaxPictureSide && height <= MaxPictureSide
        && width * height <= MaxPicturePixels;
}

// What libjpeg may take for one picture, whatever its header says. A
// progressive file is held whole as coefficients, two bytes a sample: a colour
// picture of the largest size above, no channel subsampled, needs 384 MB; a
// CMYK one of 48 million pixels (8000×6000) needs as much.
constexpr std::int64_t MaxJpegMemory = 448LL * 1024 * 1024;

} // namespace platform
