#pragma once

#include <array>

namespace zoom {

// The sizes the zoom keys step through, as scales of the 640×480 scene.
inline constexpr std::array<double, 6> kSteps{1.0, 1.5, 2.0, 2.5, 3.0, 4.0};

// A window between two steps counts as on a step within this much.
inline constexpr double kSlack = 0.01;

// The step after `current` in `direction` (+1 larger, -1 smaller) that is no
// larger than `largest`; `current` itself when there is none.
constexpr double nextStep(double current, int direction, double largest)
{
    double found = current;
    if (direction > 0) {
        for (double s : kSteps)
            if (s > current + kSlack && s <= largest + kSlack)
                return s;
    } else {
        for (double s : kSteps)
            if (s < current - kSlack)
                found = s;
    }
    return found;
}

// At a first start: the largest step whose window (scene plus `chrome`, the
// menu bar and the frame) takes at most six tenths of the work area's height,
// and no more than `largest`; the scene's own size when none does.
constexpr double firstStep(int workHeight, int chrome, double largest)
{
    double chosen = kSteps[0];
    for (double s : kSteps)
        if (s <= largest + kSlack && 480 * s + chrome <= 0.6 * workHeight)
            chosen = s;
    return chosen;
}

} // namespace zoom
