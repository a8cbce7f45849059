#pragma once

#include <QRect>
#include <QSize>

// How an EXIF orientation (1..8; anything else is upright) turns the picture
// as stored into the picture as the player sees it.
namespace exif {

// The stored columns become rows (a quarter turn), and which stored axes run backwards.
struct Turn {
    bool swapAxes;
    bool mirrorX;
    bool mirrorY;
};
Turn turnOf(int orientation);

// The size the picture is shown at.
QSize shownSize(int orientation, QSize stored);
// Where the rectangle `shown` of the picture as shown lies in the picture as
// stored (of size `stored`).
QRect storedRect(int orientation, const QRect& shown, QSize stored);

} // namespace exif
