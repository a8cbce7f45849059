#pragma once

// Where the game stands between its first click and the next stage, read from
// the window's round flags.
namespace board {

enum class Phase {
    Waiting,   // the board waits for the click that starts a round
    Shuffling, // the opening shuffle runs
    Playing,
    Paused,
    Cleared, // solved: the next click shows the results
    Results, // the results or the congratulations: the next click moves on
};

struct RoundFlags {
    int game = 0;    // a round is under way
    bool shuffling = false;
    int pause = 0;
    int solved = 0;  // the last round was solved
    int results = 0; // and its results are shown
};

constexpr Phase phaseOf(const RoundFlags& f)
{
    if (f.game == 1)
        return f.shuffling ? Phase::Shuffling : f.pause == 1 ? Phase::Paused : Phase::Playing;
    if (f.solved == 1)
        return f.results == 1 ? Phase::Results : Phase::Cleared;
    return Phase::Waiting;
}

// A round is under way: its clock may run, the stage's pictures may not change.
constexpr bool inRound(Phase p) { return p == Phase::Shuffling || p == Phase::Playing || p == Phase::Paused; }

} // namespace board
