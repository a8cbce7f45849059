/*
 * Scales a square of a picture in two one-dimensional passes. footprints works out the weights
 * along one axis; the constructor calls it for columns and for rows, add narrows a source row and
 * spreads it over sums_, and result rounds those sums to pixels. Both downscaleSquare overloads
 * end in a plain copy or in averaged, which drives a SquareAverager. Each row from top() to
 * bottom() has to be added once before result() is taken, since the weights behind a result pixel
 * add up to 1 only then.
 */
#include "platform/pictures/Downscale.h"

#include <algorithm>
#include <cmath>

namespace platform {

// For each of `out` result pixels over the `in` source pixels that start at
// `first` (both may fall between pixels): the source pixels under its
// footprint, weighted by the part of each it covers.
std::vector<std::vector<SquareAverager::Tap>> SquareAverager::footprints(double first, double in, int out)
{
    // With first 2.5, in 3 and out 2, base is 2, start 0.5 and step 1.5: result pixel 0 takes
    // source 2 at 1/3 and 3 at 2/3, pixel 1 takes 4 at 2/3 and 5 at 1/3.
    std::vector<std::vector<Tap>> taps(out);
    // Counted from the whole pixel the area starts in, so a whole-pixel area
    // weighs exactly as it always did.
    const int base = int(std::floor(first));
    const double start = first - base;
    const int end = int(std::ceil(start + in));
    const double step = in / out;
    for (int i = 0; i < out; ++i) {
        const double from = start + i * step, to = start + (i + 1) * step;
        // end caps the loop because rounding in `to` could otherwise reach a pixel beyond the
        // area.
        for (int s = int(from); s < std::min(end, int(std::ceil(to))); ++s) {
            const double covered = std::min<double>(s + 1, to) - std::max<double>(s, from);
            if (covered > 0)
                taps[i].push_back({base + s, float(covered / step)});
        }
    }
    return taps;
}

SquareAverager::SquareAverager(const QRectF& area, int side)
    : side_(side), columns_(footprints(area.left(), area.width(), side))
{
    const auto rows = footprints(area.top(), area.height(), side);
    // Needs a side of at least 1 and an area with some extent, or there is no first tap to read.
    top_ = rows.front().front().source;
    bottom_ = rows.back().back().source;
    left_ = columns_.front().front().source;
    right_ = columns_.back().back().source;
    rowsBySource_.resize(size_t(bottom_ - top_ + 1));
    // Turned round for add, which is handed source rows: in rowsBySource_ a Tap's source is a
    // result row.
    for (int i = 0; i < side; ++i)
        for (const Tap& t : rows[i])
            rowsBySource_[size_t(t.source - top_)].push_back({i, t.weight});
    narrow_.resize(size_t(side) * 3);
    sums_.assign(size_t(side) * side * 3, 0.0f);
}

std::int64_t SquareAverager::bytes(int side) { return std::int64_t(side) * side * 3 * 4 + std::int64_t(side) * 4 * 64; }

void SquareAverager::add(int y, const QRgb* line)
{
    // Columns first, then the row's share of each result row it falls in.
    for (int x = 0; x < side_; ++x) {
        float r = 0, g = 0, b = 0;
        for (const Tap& t : columns_[x]) {
            const QRgb p = line[t.source - left_];
            r += t.weight * qRed(p);
            g += t.weight * qGreen(p);
            b += t.weight * qBlue(p);
        }
        narrow_[3 * x] = r;
        narrow_[3 * x + 1] = g;
        narrow_[3 * x + 2] = b;
    }
    for (const Tap& t : rowsBySource_[size_t(y - top_)]) {
        float* sum = &sums_[size_t(t.source) * side_ * 3];
        for (size_t k = 0; k < narrow_.size(); ++k)
            sum[k] += t.weight * narrow_[k];
    }
}

QImage SquareAverager::result() const
{
    QImage result(side_, side_, QImage::Format_RGB32);
    // Rounds by adding a half, 127.5 becoming 128; nothing is divided, as the weights were already
    // shares of one.
    auto channel = [](float v) { return std::clamp(int(v + 0.5f), 0, 255); };
    for (int y = 0; y < side_; ++y) {
        const float* sum = &sums_[size_t(y) * side_ * 3];
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < side_; ++x)
            line[x] = qRgb(channel(sum[3 * x]), channel(sum[3 * x + 1]), channel(sum[3 * x + 2]));
    }
    return result;
}

namespace {

QImage averaged(const QImage& picture, const QRectF& area, int side)
{
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    SquareAverager averager(area, side);
    for (int y = averager.top(); y <= averager.bottom(); ++y)
        averager.add(y, reinterpret_cast<const QRgb*>(source.constScanLine(y)) + averager.left());
    return averager.result();
}

} // namespace

QImage downscaleSquare(const QImage& picture, const QRect& area, int side)
{
    // The copy keeps the picture's own format, while averaged returns RGB32.
    if (area.width() == side && area.height() == side)
        return picture.copy(area);
    return averaged(picture, QRectF(area), side);
}

QImage downscaleSquare(const QImage& picture, const QRectF& area, int side)
{
    // Whole-pixel edges go to the QRect overload, so that an area already of the wanted size is
    // copied there.
    if (area == QRectF(area.toRect()))
        return downscaleSquare(picture, area.toRect(), side);
    return averaged(picture, area, side);
}

} // namespace platform
