#pragma once

#include <QImage>
#include <QRect>

#include <vector>

namespace platform {

// The square `area` of `picture` scaled to `side`×`side` by area averaging:
// each result pixel is the mean of the source pixels under its footprint,
// weighted by how much of each it covers, so fine patterns become their mean
// colour instead of a moiré. A square already `side` wide is copied unchanged,
// byte for byte. `area` must lie inside the picture.
QImage downscaleSquare(const QImage& picture, const QRect& area, int side);
// The same over a square whose edges may fall between pixels, as a frame does
// in a picture decoded at a fraction of its size.
QImage downscaleSquare(const QImage& picture, const QRectF& area, int side);

// The same averaging fed one source row at a time, top to bottom, so that a
// picture read row by row never has to be held: what it holds is about the
// result. Gives exactly what downscaleSquare gives.
class SquareAverager {
public:
    SquareAverager(const QRectF& area, int side);

    // The source rows and columns the result is made from.
    int top() const { return top_; }
    int bottom() const { return bottom_; }
    int left() const { return left_; }
    int right() const { return right_; }
    // Row `y` (top() to bottom(), in order); `line` holds columns left() to right().
    void add(int y, const QRgb* line);
    QImage result() const;

    // About what an averager for `side` holds.
    static std::int64_t bytes(int side);

private:
    struct Tap {
        int source;
        float weight;
    };
    static std::vector<std::vector<Tap>> footprints(double first, double in, int out);

    int side_;
    std::vector<std::vector<Tap>> columns_;
    // For each source row, the result rows it falls in and its weight in each.
    std::vector<std::vector<Tap>> rowsBySource_;
    int top_, bottom_, left_, right_;
    std::vector<float> narrow_;
    std::vector<float> sums_;
};

} // namespace platform
