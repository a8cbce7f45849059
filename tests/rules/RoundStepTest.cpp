/*
 * Checks board::roundStep, which takes the round's flags, an event and a last-stage mark, and
 * returns the next flags with a bit mask of effects. A table covers single steps, each from its
 * own starting flags. Two further tests chain steps by feeding the returned flags into the next
 * call, as a running game would. The constants and helpers at the top build the flags and masks
 * that both kinds of test compare against.
 */
#include "rules/RoundStep.h"

#include <gtest/gtest.h>

namespace {

using board::RoundEffect;
using board::RoundEvent;
using board::RoundFlags;

// One state for each phase, as the window holds it.
constexpr RoundFlags kWaiting{};
// Flags not named in an initializer are zero or false, so an expected state also says which flags
// must be clear.
constexpr RoundFlags kShuffling{.N_FlgRound1 = 1, .N_FlgGame1 = 1, .shuffling = true};
constexpr RoundFlags kPlaying{.N_FlgRound1 = 1, .N_FlgGame1 = 1, .clockRunning = true};
// Paused differs from playing in two flags: the pause is set and the clock is off. A step that
// changes one without the other fails the Space rows.
constexpr RoundFlags kPaused{.N_FlgRound1 = 1, .N_FlgGame1 = 1, .N_FlgPause1 = 1};
constexpr RoundFlags kCleared{.N_FlgSolved1 = 1};
constexpr RoundFlags kResults{.N_FlgSolved1 = 1, .N_FlgResults1 = 1};

// The give-up question open: the round's clock stopped behind it.
constexpr RoundFlags kAsking{.N_FlgRound1 = 1, .N_FlgGame1 = 1};

// Takes the flags by value and returns the changed copy, so the shared constants stay as they are
// and away(kPlaying) can be written straight into a row.
constexpr RoundFlags away(RoundFlags f)
{
    f.N_FlgAway1 = 1;
    return f;
}

constexpr RoundFlags clockOn(RoundFlags f)
{
    f.clockRunning = true;
    return f;
}

// Row::effects is a plain unsigned mask. Two effects joined with | already fit it, while a single
// one needs this cast.
constexpr unsigned only(RoundEffect e) { return static_cast<unsigned>(e); }

const char* nameOf(RoundEvent e)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out an event missing here. The return after the switch serves values outside the enum.
    switch (e) {
    case RoundEvent::BoardClick: return "BoardClick";
    case RoundEvent::Space: return "Space";
    case RoundEvent::GiveUpClick: return "GiveUpClick";
    case RoundEvent::GiveUpYes: return "GiveUpYes";
    case RoundEvent::GiveUpNo: return "GiveUpNo";
    case RoundEvent::ShuffleDone: return "ShuffleDone";
    case RoundEvent::HandedOver: return "HandedOver";
    case RoundEvent::Completion: return "Completion";
    case RoundEvent::TimeUp: return "TimeUp";
    case RoundEvent::StageChange: return "StageChange";
    case RoundEvent::Leave: return "Leave";
    case RoundEvent::Return: return "Return";
    }
    return "?";
}

// One call of roundStep and its expected result. The label in from is used for failure messages
// alone; the state tested is the one in flags, which is why a row labelled "playing" can start
// from kAsking.
struct Row {
    const char* from;
    RoundFlags flags;
    RoundEvent event;
    RoundFlags next;
    unsigned effects;
    // Matters when results are clicked away, so it is set in a single row and left out of the
    // others.
    bool lastStage = false;
};

// Holds the same values as kShuffling, but names the outcome of a start. Its pause flag is zero,
// so a start must also clear a pause left over from the round before.
constexpr RoundFlags kStarted{.N_FlgRound1 = 1, .N_FlgGame1 = 1, .shuffling = true};
// The masks are compared whole, so an effect too many fails a row just as a missing one does.
constexpr unsigned kFinish = RoundEffect::EndRound | RoundEffect::FinishPicture;
constexpr unsigned kGameOver = RoundEffect::EndRound | RoundEffect::ShowGameOver;
constexpr unsigned kLeaveStage = static_cast<unsigned>(RoundEffect::EndRound);
constexpr unsigned kGiveUp = RoundEffect::EndRound | RoundEffect::RestartRound;

// The rows are independent and their order only groups them by event. For example, Space on
// kPlaying must keep the round and game flags, set the pause, stop the clock and return Pause as
// its one effect; Space on kPaused must undo exactly that.
const Row kRows[] = {
    // The board's click: only between rounds.
    {"waiting", kWaiting, RoundEvent::BoardClick, kStarted, only(RoundEffect::StartRound)},
    {"shuffling", kShuffling, RoundEvent::BoardClick, kShuffling, 0},
    {"playing", kPlaying, RoundEvent::BoardClick, kPlaying, 0},
    {"paused", kPaused, RoundEvent::BoardClick, kPaused, 0},
    {"cleared", kCleared, RoundEvent::BoardClick, kResults, only(RoundEffect::ShowResults)},
    {"results", kResults, RoundEvent::BoardClick, kWaiting, only(RoundEffect::AdvanceStage)},
    {"results of the last stage", kResults, RoundEvent::BoardClick, kResults,
     RoundEffect::AdvanceStage | RoundEffect::ShowCongratulations, true},
    {"a start that failed", {.N_FlgRound1 = 1}, RoundEvent::BoardClick, {.N_FlgRound1 = 1}, 0},
    {"a pause left by the last round", {.N_FlgPause1 = 1}, RoundEvent::BoardClick, kStarted,
     only(RoundEffect::StartRound)},

    {"waiting", kWaiting, RoundEvent::Space, kWaiting, 0},
    {"shuffling", kShuffling, RoundEvent::Space, kShuffling, 0},
    {"playing", kPlaying, RoundEvent::Space, kPaused, only(RoundEffect::Pause)},
    {"paused", kPaused, RoundEvent::Space, kPlaying, only(RoundEffect::Resume)},
    {"cleared", kCleared, RoundEvent::Space, kCleared, 0},
    {"results", kResults, RoundEvent::Space, kResults, 0},

    {"waiting", kWaiting, RoundEvent::GiveUpClick, kWaiting, 0},
    {"shuffling", kShuffling, RoundEvent::GiveUpClick, kShuffling, 0},
    {"playing", kPlaying, RoundEvent::GiveUpClick, kAsking, only(RoundEffect::AskGiveUp)},
    {"paused", kPaused, RoundEvent::GiveUpClick, kPaused, only(RoundEffect::AskGiveUp)},
    {"cleared", kCleared, RoundEvent::GiveUpClick, kCleared, 0},
    {"results", kResults, RoundEvent::GiveUpClick, kResults, 0},

    // The answers come only to a question asked while playing or paused.
    {"playing", kAsking, RoundEvent::GiveUpYes, kWaiting, kGiveUp},
    {"paused", kPaused, RoundEvent::GiveUpYes, {.N_FlgPause1 = 1}, kGiveUp},

    {"playing", kAsking, RoundEvent::GiveUpNo, kPlaying, only(RoundEffect::GoOn)},
    {"paused", kPaused, RoundEvent::GiveUpNo, kPlaying, only(RoundEffect::GoOn)},

    // The shuffle's last swap hands the board over.
    {"shuffling", kShuffling, RoundEvent::ShuffleDone, kPlaying, only(RoundEffect::HandOverBoard)},
    {"shuffling, away", away(kShuffling), RoundEvent::ShuffleDone, away(kPlaying), only(RoundEffect::HandOverBoard)},

    // The board drawn once handed over: a player away finds it paused.
    {"playing", kPlaying, RoundEvent::HandedOver, kPlaying, 0},
    {"playing, away", away(kPlaying), RoundEvent::HandedOver, away(kPaused), only(RoundEffect::Pause)},

    // The clock ticks only while the round is played.
    {"playing", kPlaying, RoundEvent::Completion, kCleared, kFinish},

    {"playing", kPlaying, RoundEvent::TimeUp, kWaiting, kGameOver},

    // A pause stays until the next round starts; the player stays away.
    {"waiting", kWaiting, RoundEvent::StageChange, kWaiting, kLeaveStage},
    {"shuffling", kShuffling, RoundEvent::StageChange, kWaiting, kLeaveStage},
    {"playing", kPlaying, RoundEvent::StageChange, kWaiting, kLeaveStage},
    {"paused", kPaused, RoundEvent::StageChange, {.N_FlgPause1 = 1}, kLeaveStage},
    {"cleared", kCleared, RoundEvent::StageChange, kWaiting, kLeaveStage},
    {"results", kResults, RoundEvent::StageChange, kWaiting, kLeaveStage},
    {"playing, away", away(kPlaying), RoundEvent::StageChange, away(kWaiting), kLeaveStage},

    {"waiting", kWaiting, RoundEvent::Leave, away(kWaiting), 0},
    {"shuffling", kShuffling, RoundEvent::Leave, away(kShuffling), 0},
    {"playing", kPlaying, RoundEvent::Leave, away(kPaused), only(RoundEffect::Pause)},
    {"playing, asked to give up", kAsking, RoundEvent::Leave, away(kAsking), 0},
    {"paused", kPaused, RoundEvent::Leave, away(kPaused), 0},
    {"cleared", kCleared, RoundEvent::Leave, away(kCleared), 0},
    {"results", kResults, RoundEvent::Leave, away(kResults), 0},

    // Coming back resumes nothing.
    {"waiting", away(kWaiting), RoundEvent::Return, kWaiting, 0},
    {"shuffling", away(kShuffling), RoundEvent::Return, kShuffling, 0},
    {"playing", away(kPlaying), RoundEvent::Return, kPlaying, 0},
    {"paused", away(kPaused), RoundEvent::Return, kPaused, 0},
    {"cleared", away(kCleared), RoundEvent::Return, kCleared, 0},
    {"results", away(kResults), RoundEvent::Return, kResults, 0},
};

} // namespace

namespace board {

// GoogleTest finds this overload by argument-dependent lookup, so it has to be in the namespace of
// RoundFlags. It makes a failed comparison print the flags by name.
void PrintTo(const RoundFlags& f, std::ostream* os)
{
    *os << "{round " << f.N_FlgRound1 << ", game " << f.N_FlgGame1 << ", pause " << f.N_FlgPause1 << ", solved "
        << f.N_FlgSolved1 << ", results " << f.N_FlgResults1 << ", away " << f.N_FlgAway1 << ", shuffling "
        << f.shuffling << ", clock " << f.clockRunning << "}";
}

} // namespace board

TEST(RoundStep, EveryPhaseMeetsEveryEvent)
{
    for (const Row& r : kRows) {
        const board::RoundStep step = board::roundStep(r.flags, r.event, r.lastStage);
        // Flags and effects are checked separately, so a failure tells which half of the step went
        // wrong, and the loop still goes on to the remaining rows.
        EXPECT_EQ(step.next, r.next) << r.from << " × " << nameOf(r.event);
        EXPECT_EQ(step.effects, r.effects) << r.from << " × " << nameOf(r.event);
    }
}

// Yes to the question starts the stage again through the board's click.
TEST(RoundStep, GivingUpStartsTheSameStageAfresh)
{
    // These are the two states the question can be answered from: asked while playing, with the
    // clock stopped, or asked during a pause.
    for (const RoundFlags& asked : {kAsking, kPaused}) {
        const board::RoundStep yes = board::roundStep(asked, RoundEvent::GiveUpYes);
        ASSERT_TRUE(yes.has(RoundEffect::RestartRound));
        // The click starts from the flags the answer returned. After kPaused these still carry the
        // pause, and reaching kStarted proves that the new round drops it.
        const board::RoundStep click = board::roundStep(yes.next, RoundEvent::BoardClick);
        EXPECT_EQ(click.next, kStarted);
        EXPECT_EQ(click.effects, only(RoundEffect::StartRound));
    }
}

// Click after click goes round the four stages and back to stage 1.
TEST(RoundStep, ClicksGoFromStartToResultsToTheNextStage)
{
    // The same flags run through all four stages without a reset, so anything a round leaves
    // behind would show up in the next.
    RoundFlags f = kWaiting;
    for (int stage = 1; stage <= 4; ++stage) {
        f = board::roundStep(f, RoundEvent::BoardClick).next;
        f = board::roundStep(f, RoundEvent::ShuffleDone).next;
        // ASSERT stops here, since the later steps mean nothing if the round is not being played.
        ASSERT_EQ(board::phaseOf(f), board::Phase::Playing) << stage;
        f = board::roundStep(f, RoundEvent::Completion).next;
        f = board::roundStep(f, RoundEvent::BoardClick).next;
        ASSERT_EQ(board::phaseOf(f), board::Phase::Results) << stage;
        // The stage number is not part of the flags, so the caller has to say when the last stage
        // is reached. In stages 1 to 3 this click returns to waiting; in stage 4 the flags stay at
        // the results.
        const board::RoundStep advance = board::roundStep(f, RoundEvent::BoardClick, stage == 4);
        EXPECT_EQ(advance.has(RoundEffect::ShowCongratulations), stage == 4);
        f = advance.next;
    }
    // The congratulations: one more click to stage 1, which then waits.
    ASSERT_EQ(board::phaseOf(f), board::Phase::Results);
    // The last-stage argument is left at its default here. That is what lets this click leave the
    // results, where the same flags with true would stay.
    f = board::roundStep(f, RoundEvent::BoardClick).next;
    EXPECT_EQ(f, kWaiting);
}
