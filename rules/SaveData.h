#pragma once

#include <array>
#include <cstdint>

// What outlives a run: the high score, the full-screen choice and the four
// stage options, as six decimal lines.
struct SaveData {
    int32_t highScore = 0;
    int32_t fullScreen = 0;
    std::array<int32_t, 4> options{};
};
