/*
 * Shrinks a picture while its rows arrive: add sums each row into one red, green and blue total
 * per result column, and the last row of a block turns the totals into pixels and clears them.
 * Rows must therefore come in order, each once.
 */
#include "platform/pictures/ScaledPicture.h"

#include "rules/Orientation.h"

#include <algorithm>

namespace platform {

BlockAverager::BlockAverager(QSize size, int denominator)
    : size_(size), denominator_(denominator),
      result_(scaledSide(size.width(), denominator), scaledSide(size.height(), denominator), QImage::Format_RGB32),
      sums_(size_t(result_.width()) * 3)
{
}

void BlockAverager::add(int y, const uchar* rgb)
{
    auto* out = reinterpret_cast<QRgb*>(result_.scanLine(y / denominator_));
    if (denominator_ == 1) {
        for (int x = 0; x < size_.width(); ++x, rgb += 3)
            out[x] = qRgb(rgb[0], rgb[1], rgb[2]);
        return;
    }
    for (int x = 0; x < size_.width(); ++x, rgb += 3) {
        std::uint32_t* sum = &sums_[size_t(x / denominator_) * 3];
        sum[0] += rgb[0];
        sum[1] += rgb[1];
        sum[2] += rgb[2];
    }
    if (y % denominator_ != denominator_ - 1 && y != size_.height() - 1)
        return;
    const int rows = y % denominator_ + 1;
    for (int i = 0; i < result_.width(); ++i) {
        // Blocks at the right and bottom edges may be cut short: of 10×10 pixels at 4, the corner
        // block covers 2 columns and 2 rows, so n is 4. Adding n / 2 rounds to the nearest value.
        const int columns = std::min(size_.width(), (i + 1) * denominator_) - i * denominator_;
        const std::uint32_t n = std::uint32_t(rows * columns);
        std::uint32_t* sum = &sums_[size_t(i) * 3];
        out[i] = qRgb(int((sum[0] + n / 2) / n), int((sum[1] + n / 2) / n), int((sum[2] + n / 2) / n));
    }
    std::fill(sums_.begin(), sums_.end(), 0u);
}

std::int64_t BlockAverager::bytes(QSize size, int denominator)
{
    const std::int64_t across = scaledSide(size.width(), denominator);
    // Four bytes a pixel and three 32-bit sums a column: 10×10 at 4 gives 3×3 pixels, 36 + 36 = 72
    // bytes.
    return across * scaledSide(size.height(), denominator) * 4 + across * 12;
}

QSize Oriented::shown(QSize stored) const { return exif::shownSize(orientation, stored); }

} // namespace platform
