/*
 * Computes which square of a picture is used and converts between picture and preview coordinates,
 * holding no state. Every change to a frame goes through clamped, which moved and resized call
 * both before and after their own step, so their results keep its limits.
 */
#include "rules/Framing.h"

#include <algorithm>
#include <cmath>

namespace framing {

bool tooSmallToFrame(QSize picture, int stage) { return picture.width() < stage || picture.height() < stage; }

// An invalid QSize has sides of -1; the max turns that into 0.
int largestSide(QSize picture) { return std::max(0, std::min(picture.width(), picture.height())); }

int smallestSide(QSize picture, int stage) { return std::min(stage, largestSide(picture)); }

Frame defaultFrame(QSize picture, int stage) { return {QPoint(0, 0), smallestSide(picture, stage)}; }

Frame largestCentred(QSize picture)
{
    const int side = largestSide(picture);
    return {QPoint((picture.width() - side) / 2, (picture.height() - side) / 2), side};
}

Frame openingFrame(QSize picture, int stage)
{
    if (tooSmallToFrame(picture, stage))
        return defaultFrame(picture, stage);
    return largestCentred(picture);
}

Frame clamped(Frame frame, QSize picture, int stage)
{
    if (tooSmallToFrame(picture, stage))
        return defaultFrame(picture, stage);
    if (frame.side <= 0)
        return openingFrame(picture, stage);
    const int side = std::clamp(frame.side, smallestSide(picture, stage), largestSide(picture));
    // The side never exceeds the picture's shorter side, so neither upper bound can fall below 0,
    // as std::clamp requires.
    return {QPoint(std::clamp(frame.origin.x(), 0, picture.width() - side),
                   std::clamp(frame.origin.y(), 0, picture.height() - side)),
            side};
}

Frame moved(Frame frame, QPoint delta, QSize picture, int stage)
{
    // Gives an unset frame its opening place first, so the delta starts from what the player sees.
    frame = clamped(frame, picture, stage);
    frame.origin += delta;
    return clamped(frame, picture, stage);
}

Frame resized(Frame frame, int side, QSize picture, int stage)
{
    frame = clamped(frame, picture, stage);
    const int newSide = clamped({frame.origin, side}, picture, stage).side;
    // Twice the centre, so that odd sides keep it exactly.
    const QPoint centre2 = 2 * frame.origin + QPoint(frame.side, frame.side);
    // From origin 100 and side 401, the doubled centre is 601; a new side of 501 gives origin 50,
    // and the centre stays at 300.5.
    const QPoint origin((centre2.x() - newSide) / 2, (centre2.y() - newSide) / 2);
    return clamped({origin, newSide}, picture, stage);
}

double previewScale(QSize picture, QSize preview)
{
    if (picture.isEmpty())
        return 1.0;
    // The smaller ratio shows the whole picture: 1000×500 in a 200×200 preview gives 0.2, not 0.4.
    return std::min(double(preview.width()) / picture.width(), double(preview.height()) / picture.height());
}

QRectF toPreview(Frame frame, double scale)
{
    return {frame.origin.x() * scale, frame.origin.y() * scale, frame.side * scale, frame.side * scale};
}

QPoint toPicture(QPointF previewPoint, double scale)
{
    return {int(std::lround(previewPoint.x() / scale)), int(std::lround(previewPoint.y() / scale))};
}

} // namespace framing
