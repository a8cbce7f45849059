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

// The window's round flags, under their names there, and the two timers the
// round's decisions look at.
struct RoundFlags {
    int N_FlgRound1 = 0;   // the board ignores its click
    int N_FlgGame1 = 0;    // a round is under way
    int N_FlgPause1 = 0;
    int N_FlgSolved1 = 0;  // the last round was solved
    int N_FlgResults1 = 0; // and its results are shown
    int N_FlgAway1 = 0;    // the player is away from the game
    bool shuffling = false;    // the opening shuffle's timer runs
    bool clockRunning = false; // the round clock's timer runs
    friend constexpr bool operator==(const RoundFlags&, const RoundFlags&) = default;
};

constexpr Phase phaseOf(const RoundFlags& f)
{
    if (f.N_FlgGame1 == 1)
        return f.shuffling ? Phase::Shuffling : f.N_FlgPause1 == 1 ? Phase::Paused : Phase::Playing;
    if (f.N_FlgSolved1 == 1)
        return f.N_FlgResults1 == 1 ? Phase::Results : Phase::Cleared;
    return Phase::Waiting;
}

// A round is under way: its clock may run, the stage's pictures may not change.
constexpr bool inRound(Phase p) { return p == Phase::Shuffling || p == Phase::Playing || p == Phase::Paused; }

} // namespace board
