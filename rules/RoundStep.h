#pragma once

#include "rules/RoundPhase.h"

// The round's decisions: what each event does to the round flags (the clocks
// and the shuffle included) and which of the window's effects it sets going.
// The window applies a step whole: it stops what the flags stop, writes the
// flags, carries out the effects and starts what the flags start.
namespace board {

enum class RoundEvent {
    BoardClick,   // the board, the game-over picture or a result label clicked
    Space,
    GiveUpClick,  // the give-up zone clicked
    GiveUpYes,    // and the question answered
    GiveUpNo,
    ShuffleDone,  // the opening shuffle's last swap
    HandedOver,   // that swap drawn on the board handed over
    Completion,   // the clock's tick found every piece home
    TimeUp,
    StageChange,  // new game, next or previous stage
    Leave,        // the player left the game
    Return,       // and came back
};

enum class RoundEffect : unsigned {
    StartRound = 1u << 0, // music, a full clock and gauge, the solved board, the shuffle
    ShowResults = 1u << 1,
    AdvanceStage = 1u << 2,
    ShowCongratulations = 1u << 3, // the advance went past the last stage
    Pause = 1u << 4,
    Resume = 1u << 5,
    AskGiveUp = 1u << 6,     // the board hidden and the clocks stopped behind the question
    RestartRound = 1u << 7,  // the board clicked again, as the player would
    GoOn = 1u << 8,          // back to the round the question stopped
    HandOverBoard = 1u << 9, // the clocks start and the tiles take the clicks
    EndRound = 1u << 10,      // the clocks and effects stop, the board takes its click again
    FinishPicture = 1u << 11, // the wipe, the completion sound and the finishing music
    ShowGameOver = 1u << 12,
};

constexpr unsigned operator|(RoundEffect a, RoundEffect b)
{
    return static_cast<unsigned>(a) | static_cast<unsigned>(b);
}
constexpr unsigned operator|(unsigned a, RoundEffect b) { return a | static_cast<unsigned>(b); }

struct RoundStep {
    RoundFlags next;
    unsigned effects = 0;
    constexpr bool has(RoundEffect e) const { return (effects & static_cast<unsigned>(e)) != 0; }
};

namespace detail {

constexpr RoundStep endRound(RoundFlags f, unsigned effects)
{
    f.N_FlgRound1 = 0;
    f.N_FlgGame1 = 0;
    f.clockRunning = false;
    return {f, effects | RoundEffect::EndRound};
}

// A player away finds a round whose clock runs paused: the opening shuffle
// pauses once it hands the board over, and the give-up question has stopped
// the clock and decides for itself.
constexpr RoundStep pauseIfAway(RoundFlags f)
{
    if (f.N_FlgAway1 != 1 || phaseOf(f) != Phase::Playing || !f.clockRunning)
        return {f};
    f.N_FlgPause1 = 1;
    f.clockRunning = false;
    return {f, static_cast<unsigned>(RoundEffect::Pause)};
}

} // namespace detail

// `lastStage`: the stage shown is the last one, so its advance congratulates.
// The clock's and the shuffle's events act whatever the flags say: their
// timers run only in the phases that expect them.
constexpr RoundStep roundStep(RoundFlags f, RoundEvent event, bool lastStage = false)
{
    const Phase phase = phaseOf(f);
    const bool mayAsk = phase == Phase::Playing || phase == Phase::Paused;
    switch (event) {
    case RoundEvent::BoardClick:
        if (f.N_FlgRound1 == 1)
            return {f};
        if (f.N_FlgSolved1 == 0) {
            // A pause left over from a round given up or abandoned while
            // paused must not turn the next Space into a resume.
            f.N_FlgRound1 = 1;
            f.N_FlgGame1 = 1;
            f.N_FlgPause1 = 0;
            f.shuffling = true;
            return {f, static_cast<unsigned>(RoundEffect::StartRound)};
        }
        f.N_FlgRound1 = 0;
        if (f.N_FlgResults1 == 0) {
            f.N_FlgResults1 = 1;
            return {f, static_cast<unsigned>(RoundEffect::ShowResults)};
        }
        // Past the last stage the flags stay: the next click is an advance again.
        if (lastStage)
            return {f, RoundEffect::AdvanceStage | RoundEffect::ShowCongratulations};
        f.N_FlgSolved1 = 0;
        f.N_FlgResults1 = 0;
        return {f, static_cast<unsigned>(RoundEffect::AdvanceStage)};
    case RoundEvent::Space:
        // During the opening shuffle there is nothing to pause yet: the shuffle
        // would draw over the pause screen and start the clocks behind it.
        if (phase == Phase::Playing) {
            f.N_FlgPause1 = 1;
            f.clockRunning = false;
            return {f, static_cast<unsigned>(RoundEffect::Pause)};
        }
        if (phase == Phase::Paused) {
            f.N_FlgPause1 = 0;
            f.clockRunning = true;
            return {f, static_cast<unsigned>(RoundEffect::Resume)};
        }
        return {f};
    case RoundEvent::GiveUpClick:
        // Not while the opening shuffle runs: it would go on behind the question.
        if (!mayAsk)
            return {f};
        f.clockRunning = false;
        return {f, static_cast<unsigned>(RoundEffect::AskGiveUp)};
    case RoundEvent::GiveUpYes:
        if (!mayAsk)
            return {f};
        return detail::endRound(f, static_cast<unsigned>(RoundEffect::RestartRound));
    case RoundEvent::GiveUpNo:
        if (!mayAsk)
            return {f};
        f.N_FlgPause1 = 0;
        f.clockRunning = true;
        return {f, static_cast<unsigned>(RoundEffect::GoOn)};
    case RoundEvent::ShuffleDone:
        f.shuffling = false;
        f.clockRunning = true;
        return {f, static_cast<unsigned>(RoundEffect::HandOverBoard)};
    case RoundEvent::HandedOver:
        return detail::pauseIfAway(f);
    case RoundEvent::Completion: {
        RoundStep step = detail::endRound(f, static_cast<unsigned>(RoundEffect::FinishPicture));
        step.next.N_FlgSolved1 = 1;
        return step;
    }
    case RoundEvent::TimeUp:
        return detail::endRound(f, static_cast<unsigned>(RoundEffect::ShowGameOver));
    case RoundEvent::StageChange: {
        // A shuffle under way ends too: left running it would hand the player
        // a round that no flag knows about.
        f.shuffling = false;
        f.N_FlgSolved1 = 0;
        f.N_FlgResults1 = 0;
        return detail::endRound(f, 0);
    }
    case RoundEvent::Leave:
        f.N_FlgAway1 = 1;
        return detail::pauseIfAway(f);
    case RoundEvent::Return:
        f.N_FlgAway1 = 0;
        return {f};
    }
    return {f};
}

} // namespace board
