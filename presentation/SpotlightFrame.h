#pragma once

#include "rules/BoardGeometry.h"

#include <array>

// The 2-pixel frame the spotlight draws around click target k (1..36): two
// outlines, right and bottom exclusive. It starts in the gap before the piece
// and covers the piece's own last two columns and rows.
namespace presentation {

struct Outline {
    int x1, y1, x2, y2;
    friend bool operator==(const Outline&, const Outline&) = default;
};

constexpr std::array<Outline, 2> spotlightFrame(int k)
{
    const int x = board::kPitch * ((k - 1) / 6);
    const int y = board::kPitch * ((k - 1) % 6);
    return {{{x, y, x + 52, y + 52}, {x + 1, y + 1, x + 51, y + 51}}};
}

} // namespace presentation
