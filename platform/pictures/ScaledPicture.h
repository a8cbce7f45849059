#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <stop_token>
#include <vector>

namespace platform {

// A picture of a format whose library gives it whole (PNG, WebP, HEIF, AVIF):
// the picture reader (PictureReader.h) reads it at a scale and crops and
// averages from there. Only the reader uses it.
class ScaledPicture {
public:
    virtual ~ScaledPicture() = default;

    // The size as shown, upright.
    virtual QSize size() const = 0;
    // What readWhole(denominator) holds at its height, its result included.
    virtual std::int64_t wholeBytes(int denominator) const = 0;
    // The whole upright picture at 1/`denominator` (1, 2, 4 or 8) of its size,
    // sizes rounded up as libjpeg's are, in Format_RGB32. Raises
    // DecodeCancelled once `stop` is requested, AppError when it cannot.
    virtual QImage readWhole(int denominator, std::stop_token stop) = 0;
    // The error this picture's decode raises for `reason`.
    [[noreturn]] virtual void refuse(const QString& reason) const = 0;
};

// A side at 1/`denominator`, rounded up.
constexpr int scaledSide(int side, int denominator) { return (side + denominator - 1) / denominator; }

// Rows of 8-bit RGB fed top to bottom, each result pixel the mean of the
// block of `denominator`×`denominator` pixels it covers, so a picture read
// row by row is never held whole at its own size.
class BlockAverager {
public:
    BlockAverager(QSize size, int denominator);

    // Row `y` of the picture, `size.width()` pixels of red, green, blue.
    void add(int y, const uchar* rgb);
    QImage take() { return std::move(result_); }

    // What an averager for `size` at `denominator` holds, its result included.
    static std::int64_t bytes(QSize size, int denominator);

private:
    QSize size_;
    int denominator_;
    QImage result_;
    std::vector<std::uint32_t> sums_;
};

// A stored picture turned upright by an EXIF orientation (1..8).
struct Oriented {
    int orientation = 1;
    QSize shown(QSize stored) const;
};

} // namespace platform
