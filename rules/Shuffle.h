#pragma once

#include <array>
#include <span>

// The opening shuffles: fixed scripts of swaps, so that every round of a mode
// starts from the same arrangement. Each step names two cells (0..35).
namespace board {

struct ShuffleStep {
    int first;
    int second;
};

inline constexpr std::array<ShuffleStep, 22> kShuffleFull{{
    {0, 14}, {1, 21}, {2, 17}, {3, 20}, {4, 26}, {5, 32}, {6, 29}, {7, 11},
    {8, 28}, {9, 15}, {10, 24}, {12, 34}, {13, 19}, {16, 27}, {18, 31}, {22, 33},
    {23, 30}, {23, 15}, {12, 29}, {1, 5}, {11, 22}, {25, 35},
}};

inline constexpr std::array<ShuffleStep, 2> kShuffleShort{{{0, 14}, {25, 35}}};

// The script of an effect mode: 0 the full one, 1 the short one (debug mode),
// anything else none.
constexpr std::span<const ShuffleStep> shuffleScript(int mode)
{
    if (mode == 0)
        return kShuffleFull;
    if (mode == 1)
        return kShuffleShort;
    return {};
}

} // namespace board
