/*
 * Maps EXIF orientations to an axis swap and two mirrorings, and uses them to convert sizes and
 * rectangles between the shown and the stored picture.
 */
#include "rules/Orientation.h"

namespace exif {

Turn turnOf(int orientation)
{
    static const Turn turns[9] = {
        {false, false, false}, // no orientation
        {false, false, false}, {false, true, false}, {false, true, true}, {false, false, true},
        {true, false, false},  {true, false, true},  {true, true, true},  {true, true, false},
    };
    return turns[orientation >= 1 && orientation <= 8 ? orientation : 1];
}

QSize shownSize(int orientation, QSize stored) { return turnOf(orientation).swapAxes ? stored.transposed() : stored; }

QRect storedRect(int orientation, const QRect& shown, QSize stored)
{
    const Turn t = turnOf(orientation);
    // Swap first, then mirror along stored axes. Orientation 6, stored 400×300: shown (0, 0,
    // 100×50) becomes (0, 0, 50×100), then y = 300 - 0 - 100 = 200.
    const QRect r = t.swapAxes ? QRect(shown.y(), shown.x(), shown.height(), shown.width()) : shown;
    return {t.mirrorX ? stored.width() - r.x() - r.width() : r.x(), t.mirrorY ? stored.height() - r.y() - r.height() : r.y(),
            r.width(), r.height()};
}

} // namespace exif
