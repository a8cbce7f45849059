#pragma once

#include "rules/BoardGeometry.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

// The square of a player's picture that becomes a stage picture, in the
// coordinates of the picture as the player sees it (turned upright by its
// EXIF orientation). The square is scaled to the stage size when written, so
// it is never smaller than the stage picture (nothing is enlarged) and never
// larger than the picture's shorter side; it always lies inside the picture.
namespace framing {

// The game's stage picture; a caller that takes another side passes it as `stage`.
constexpr int kStageSide = board::kSize;

struct Frame {
    QPoint origin;
    int side = kStageSide;
    QRect rect() const { return {origin, QSize(side, side)}; }
    friend bool operator==(const Frame&, const Frame&) = default;
};

// A picture narrower or lower than a stage picture is not framed: it is laid
// over the stage picture's top-left corner unscaled and replaces only what it
// covers, as it always was.
bool tooSmallToFrame(QSize picture, int stage = kStageSide);

int smallestSide(QSize picture, int stage = kStageSide);
int largestSide(QSize picture);

// The top-left stage-sized square: what the game took before the player
// could choose. A default Frame{} is this square for every picture.
Frame defaultFrame(QSize picture, int stage = kStageSide);
Frame largestCentred(QSize picture);

// The frame made square, of an allowed side, and moved inside the picture.
Frame clamped(Frame frame, QSize picture, int stage = kStageSide);
Frame moved(Frame frame, QPoint delta, QSize picture, int stage = kStageSide);
// Grows or shrinks the frame to `side` about its centre; at an edge of the
// picture it is pushed back inside rather than cut.
Frame resized(Frame frame, int side, QSize picture, int stage = kStageSide);

// A preview shows the upright picture scaled by `scale` (preview pixels per
// picture pixel).
double previewScale(QSize picture, QSize preview);
QRectF toPreview(Frame frame, double scale);
QPoint toPicture(QPointF previewPoint, double scale);

} // namespace framing
