#include "platform/Downscale.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {
namespace {

// One source pixel's share of one result pixel.
struct Tap {
    int source;
    float weight;
};

// For each of `out` result pixels over the `in` source pixels that start at
// `first` (both may fall between pixels): the source pixels under its
// footprint, weighted by the part of each it covers.
std::vector<std::vector<Tap>> footprints(double first, double in, int out)
{
    std::vector<std::vector<Tap>> taps(out);
    // Counted from the whole pixel the area starts in, so a whole-pixel area
    // weighs exactly as it always did.
    const int base = int(std::floor(first));
    const double start = first - base;
    const int end = int(std::ceil(start + in));
    const double step = in / out;
    for (int i = 0; i < out; ++i) {
        const double from = start + i * step, to = start + (i + 1) * step;
        for (int s = int(from); s < std::min(end, int(std::ceil(to))); ++s) {
            const double covered = std::min<double>(s + 1, to) - std::max<double>(s, from);
            if (covered > 0)
                taps[i].push_back({base + s, float(covered / step)});
        }
    }
    return taps;
}

QImage averaged(const QImage& picture, const QRectF& area, int side)
{
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    const auto columns = footprints(area.left(), area.width(), side);
    const auto rows = footprints(area.top(), area.height(), side);
    const int top = rows.front().front().source;
    const int bottom = rows.back().back().source;

    // Columns first, row by row of the source, then rows.
    std::vector<float> narrow(size_t(bottom - top + 1) * side * 3);
    for (int y = top; y <= bottom; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        float* out = &narrow[size_t(y - top) * side * 3];
        for (int x = 0; x < side; ++x) {
            float r = 0, g = 0, b = 0;
            for (const Tap& t : columns[x]) {
                const QRgb p = line[t.source];
                r += t.weight * qRed(p);
                g += t.weight * qGreen(p);
                b += t.weight * qBlue(p);
            }
            out[3 * x] = r;
            out[3 * x + 1] = g;
            out[3 * x + 2] = b;
        }
    }
    QImage result(side, side, QImage::Format_RGB32);
    std::vector<float> sum(size_t(side) * 3);
    for (int y = 0; y < side; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (const Tap& t : rows[y]) {
            const float* in = &narrow[size_t(t.source - top) * side * 3];
            for (size_t k = 0; k < sum.size(); ++k)
                sum[k] += t.weight * in[k];
        }
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        auto channel = [](float v) { return std::clamp(int(v + 0.5f), 0, 255); };
        for (int x = 0; x < side; ++x)
            line[x] = qRgb(channel(sum[3 * x]), channel(sum[3 * x + 1]), channel(sum[3 * x + 2]));
    }
    return result;
}

} // namespace

QImage downscaleSquare(const QImage& picture, const QRect& area, int side)
{
    // The copy keeps the picture's own format, while an averaged result is RGB32.
    if (area.width() == side && area.height() == side)
        return picture.copy(area);
    return averaged(picture, QRectF(area), side);
}

QImage downscaleSquare(const QImage& picture, const QRectF& area, int side)
{
    // Whole-pixel edges go to the overload above, for its exact copy.
    if (area == QRectF(area.toRect()))
        return downscaleSquare(picture, area.toRect(), side);
    return averaged(picture, area, side);
}

} // namespace platform
