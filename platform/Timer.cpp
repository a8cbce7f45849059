#include "platform/Timer.h"

#include "platform/Guard.h"

namespace platform {

Timer::Timer(int intervalMs, bool enabled, std::function<void()> handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler))
{
    // Precise timing: a round's 300 ticks of 400 ms must not drift long.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, &Timer::fire);
    setEnabled(enabled);
}

void Timer::setEnabled(bool on)
{
    if (on && !timer_.isActive())
        timer_.start();
    else if (!on)
        timer_.stop();
}

void Timer::setInterval(int ms) { timer_.setInterval(ms); }

void Timer::fire() { guard(handler_); }

} // namespace platform
