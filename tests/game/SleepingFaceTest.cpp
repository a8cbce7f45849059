#include "tests/game/GameTest.h"

#include "platform/core/Guard.h"

#include <map>

// The face timer sleeps through the ticks that only count. What the player sees
// at every tick, and what every handler finds, must be what a timer waking on
// every tick gives: the same run is played both ways and compared.
namespace {

using Clock = platform::Timer::Clock;
constexpr auto kTick = std::chrono::milliseconds(100);

struct Seen {
    int count, flag;
    QImage face;
    bool operator==(const Seen&) const = default;
};

// What other parts of the game do to the face, each right after the tick of its step.
using Event = std::function<void(TN_FrmMain1*)>;

const std::map<int, Event> kEvents{
    {15, [](TN_FrmMain1*) {}}, // a handler that only looks, in the middle of a blink
    {37, [](TN_FrmMain1* g) { g->N_FlgFace1 = 1; g->N_CntFace1 = 0; }}, // the gauge arms the worried face
    {60, [](TN_FrmMain1* g) { g->N_FlgFace1 = 0; }},                     // solved: back to idle at count 23
    {70, [](TN_FrmMain1* g) { g->N_TimFace1->setEnabled(false); g->ShowFaceCell(60, 0); }}, // results
    {95, [](TN_FrmMain1* g) { g->N_TimFace1->setEnabled(true); g->ShowFaceCell(60, 45); }}, // next click
    {140, [](TN_FrmMain1* g) { g->N_FlgFace1 = 1; g->N_CntFace1 = 0; }},
    {141, [](TN_FrmMain1* g) { g->N_FlgFace1 = 0; }},
};
constexpr int kSteps = 200;

Seen look(TN_FrmMain1* g) { return {g->N_CntFace1, g->N_FlgFace1, g->N_ImaCast1->picture().image()}; }

} // namespace

TEST_F(Game, SleepingFaceTimerShowsAndCountsAsATickingOne)
{
    Clock::time_point t{};
    platform::Timer::now = [&t] { return t; };
    game->N_TimFace1->setEnabled(false);
    game->N_CntFace1 = 0;
    game->N_FlgFace1 = 0;
    game->ShowFaceCell(60, 45);
    const Seen start = look(game);
    game->N_TimFace1->setEnabled(true);

    // A timer that wakes on every tick: the handler on every step.
    std::vector<Seen> everyTick, afterEvent;
    for (int step = 1; step <= kSteps; ++step) {
        if (game->N_TimFace1->enabled())
            game->N_TimFace1Timer();
        everyTick.push_back(look(game));
        if (auto e = kEvents.find(step); e != kEvents.end()) {
            e->second(game);
            afterEvent.push_back(look(game));
        }
    }

    // The sleeping timer on a clock moved tick by tick; events reach the game
    // through the guard, as every handler does.
    game->N_TimFace1->setEnabled(false);
    game->N_CntFace1 = start.count;
    game->N_FlgFace1 = start.flag;
    game->N_ImaCast1->picture().setImage(start.face);
    game->N_TimFace1->setEnabled(true);
    int wakeUps = 0;
    auto event = afterEvent.begin();
    for (int step = 1; step <= kSteps; ++step) {
        t += kTick;
        if (game->N_TimFace1->enabled() && game->N_TimFace1->wakeTime() <= t) {
            game->N_TimFace1->elapse();
            ++wakeUps;
        }
        EXPECT_EQ(game->N_ImaCast1->picture().image(), everyTick[step - 1].face) << "step " << step;
        if (auto e = kEvents.find(step); e != kEvents.end()) {
            platform::guard([&] { e->second(game); });
            Seen seen;
            platform::guard([&] { seen = look(game); });
            EXPECT_EQ(seen, *event++) << "event after step " << step;
        }
    }
    Seen end;
    platform::guard([&] { end = look(game); });
    EXPECT_EQ(end, everyTick.back());
    // 200 ticks of which about a third show a frame.
    EXPECT_LT(wakeUps, kSteps / 2);
    platform::Timer::now = [] { return Clock::now(); };
}
