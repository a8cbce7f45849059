#include "platform/widgets/Timer.h"

#include "platform/core/Guard.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

std::vector<Timer*>& sleepers()
{
    static std::vector<Timer*> list;
    return list;
}

} // namespace

std::function<Timer::Clock::time_point()> Timer::now = [] { return Clock::now(); };

Timer::Timer(int intervalMs, bool enabled, std::function<void()> handler, QObject* parent)
    : QObject(parent), intervalMs_(intervalMs), handler_(std::move(handler))
{
    // Precise timing: a round's 300 ticks of 400 ms must not drift long.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, &Timer::elapse);
    setEnabled(enabled);
}

Timer::~Timer()
{
    auto& list = sleepers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Timer::setQuietTicks(std::function<int()> quietTicks)
{
    // Whatever handler runs must find the slept ticks done: the sleeping
    // timers watch every handler's edges.
    static const bool watching = (watchHandlers(&Timer::catchUpAll, &Timer::planAll), true);
    (void)watching;
    const bool on = enabled_;
    setEnabled(false);
    quietTicks_ = std::move(quietTicks);
    timer_.setSingleShot(true);
    sleepers().push_back(this);
    setEnabled(on);
}

void Timer::setEnabled(bool on)
{
    enabled_ = on;
    update();
}

void Timer::setHeld(bool on)
{
    held_ = on;
    update();
}

// Starts or stops the wait for the next tick as the flags ask.
void Timer::update()
{
    const bool on = enabled_ && !held_;
    if (on == running_)
        return;
    if (!quietTicks_) {
        running_ = on;
        if (on)
            timer_.start();
        else
            timer_.stop();
        return;
    }
    const Clock::time_point at = now();
    if (on) {
        running_ = true;
        lastTick_ = at;
        slept_ = 0;
        wake_ = {};
        plan(at);
    } else {
        catchUp(at);
        running_ = false;
        timer_.stop();
    }
}

void Timer::fire() { guard(handler_); }

void Timer::elapse()
{
    if (!quietTicks_) {
        fire();
        return;
    }
    const Clock::time_point at = now();
    // Every slept tick comes before this one, however early the wake-up.
    runSlept(slept_);
    lastTick_ += period();
    // A late tick does not make up the ticks it missed, as with Qt's own timers.
    if (at - lastTick_ > period())
        lastTick_ = at;
    slept_ = 0;
    wake_ = {};
    fire(); // the guard plans the next sleep after the handler
}

void Timer::catchUp(Clock::time_point at)
{
    if (slept_ == 0 || at < lastTick_)
        return;
    runSlept(int(std::min<Clock::rep>(slept_, (at - lastTick_) / period())));
}

void Timer::runSlept(int ticks)
{
    for (int i = 0; i < ticks; ++i) {
        lastTick_ += period();
        --slept_;
        handler_();
    }
}

void Timer::plan(Clock::time_point at)
{
    slept_ = std::max(0, quietTicks_());
    const Clock::time_point wake = lastTick_ + (slept_ + 1) * period();
    if (wake == wake_ && timer_.isActive())
        return;
    wake_ = wake;
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(std::max(wake - at, Clock::duration::zero()));
    timer_.start(int(wait.count()));
}

void Timer::catchUpAll()
{
    const Clock::time_point at = now();
    for (Timer* t : sleepers())
        if (t->running_)
            t->catchUp(at);
}

void Timer::planAll()
{
    const Clock::time_point at = now();
    for (Timer* t : sleepers())
        if (t->running_)
            t->plan(at);
}

} // namespace platform
