#pragma once

#include <QImage>
#include <QRect>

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

} // namespace platform
