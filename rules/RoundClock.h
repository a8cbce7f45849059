#pragma once

// What the round's clock and gauge bring at each tick: the values after the
// tick's decrement go in, the events due at them come out.
namespace board {

constexpr int kRoundClock = 300;
constexpr int kDebugRoundClock = 120;
constexpr int kFullGauge = 600;

struct ClockEvents {
    bool warningMusic = false; // the warning sound starts
    bool danger = false;       // the "DANGER" pulse starts
    bool timeUp = false;
};

// A round solved on this tick is over: its clock brings nothing any more.
constexpr ClockEvents clockTick(int time, bool solved)
{
    if (solved)
        return {};
    return {time == 30, time == 100, time < 0};
}

struct GaugeEvents {
    bool danger = false;        // the pulse and the face's danger loop start
    bool switchPicture = false; // the pieces are cut from the other picture
};

constexpr GaugeEvents gaugeTick(int gauge)
{
    return {gauge == 200, gauge > 0 && gauge <= 500 && gauge % 100 == 0};
}

} // namespace board
