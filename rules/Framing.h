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

// A Frame{} (side 0) is one the player has not set: the picture's opening frame.
struct Frame {
    QPoint origin;
    int side = 0;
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
// could choose.
Frame defaultFrame(QSize picture, int stage = kStageSide);
Frame largestCentred(QSize picture);
// Where a picture opens before the player frames it: a picture larger than
// the stage picture on its largest centred square, where what it shows is;
// one that fits as it always was.
Frame openingFrame(QSize picture, int stage = kStageSide);

// The frame made square, of an allowed side, and moved inside the picture;
// a Frame{} becomes the opening frame.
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
