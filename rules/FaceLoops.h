#pragma once

#include <algorithm>
#include <array>
#include <span>

// The face loops: at each tick count a cell of the 60×45 sprite sheet, named
// by its origin. The last frame of a loop sets the count back to 0.
namespace faces {

struct FaceFrame {
    int tick;
    int x, y;
};

inline constexpr std::array<FaceFrame, 13> kIdleLoop{{
    {10, 0, 0}, {11, 0, 45}, {12, 0, 0}, {13, 60, 45},
    {20, 0, 0}, {21, 0, 45}, {22, 0, 0}, {23, 60, 45},
    {40, 0, 0}, {41, 0, 45}, {42, 0, 0}, {43, 0, 45}, {44, 60, 45},
}};

inline constexpr std::array<FaceFrame, 4> kDangerLoop{{
    {11, 120, 45}, {13, 120, 0}, {31, 120, 45}, {32, 120, 0},
}};

// The loop the face flag selects; any other flag value shows nothing.
constexpr std::span<const FaceFrame> faceLoop(int flag)
{
    if (flag == 0)
        return kIdleLoop;
    if (flag == 1)
        return kDangerLoop;
    return {};
}

// How many ticks after the count `count` only count on: the face timer sleeps
// through them. A count past its loop never shows anything again.
constexpr int quietFaceTicks(int flag, int count)
{
    constexpr int kNever = 1000;
    for (const FaceFrame& frame : faceLoop(flag))
        if (frame.tick > count)
            return frame.tick - count - 1;
    return kNever;
}

} // namespace faces
