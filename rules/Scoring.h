#pragma once

#include <algorithm>

// What a cleared round is worth.
namespace scoring {

struct RoundScore {
    int timeBonus;
    int lifeBonus;
    int total;
};

// 100 points a second left, never less than 1000; 50 a point of gauge left.
constexpr RoundScore roundScore(int timeLeft, int gaugeLeft)
{
    const int time = std::max(100 * timeLeft, 1000);
    const int life = 50 * gaugeLeft;
    return {time, life, time + life};
}

// The high score after a game's score reached `score`.
constexpr int highScore(int score, int high) { return std::max(score, high); }

} // namespace scoring
