#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

namespace platform {

// A message timer: interval, enabled flag, one handler. Start and stop are the
// enabled flag, as the game expects; tests call fire() instead of waiting.
class Timer : public QObject {
    Q_OBJECT
public:
    using Clock = std::chrono::steady_clock;

    Timer(int intervalMs, bool enabled, std::function<void()> handler, QObject* parent = nullptr);
    ~Timer() override;

    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    int interval() const { return intervalMs_; }

    // While held, an enabled timer does not tick: its enabled flag stays as the
    // game sets it, and on release it goes on from where it was, its next tick
    // one interval later.
    void setHeld(bool on);
    // Whether the timer's ticks come: enabled and not held.
    bool ticking() const { return running_; }

    // Runs the handler through the guard, as a tick would.
    void fire();

    // Lets the program sleep through ticks that change nothing on screen:
    // after each tick, `quietTicks` tells how many of the following ticks would
    // only count. Those ticks still run, in order, before anything else can see
    // what they change: all at once when the timer wakes for the next tick that
    // shows something, or as soon as another handler is about to run.
    void setQuietTicks(std::function<int()> quietTicks);

    // What the timer does when its wait ends; tests call it after moving the
    // clock to the time it wakes.
    void elapse();
    Clock::time_point wakeTime() const { return wake_; }
    // The time source, replaceable by tests.
    static std::function<Clock::time_point()> now;

private:
    Clock::duration period() const { return std::chrono::milliseconds(intervalMs_); }
    void update();
    void catchUp(Clock::time_point at);
    void runSlept(int ticks);
    void plan(Clock::time_point at);
    // Around every handler: before it, the slept ticks due by now run; after
    // it, each sleeping timer plans its sleep anew.
    static void catchUpAll();
    static void planAll();

    QTimer timer_;
    int intervalMs_;
    std::function<void()> handler_;
    bool enabled_ = false;
    bool held_ = false;
    bool running_ = false;
    // With quiet ticks: the time the last tick that ran was due, and how many
    // ticks after it are slept through.
    std::function<int()> quietTicks_;
    Clock::time_point lastTick_{};
    int slept_ = 0;
    Clock::time_point wake_{};
};

} // namespace platform
