#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace platform {

// A message timer: interval, enabled flag, one handler. Start and stop are the
// enabled flag, as the game expects; tests call fire() instead of waiting.
class Timer : public QObject {
    Q_OBJECT
public:
    Timer(int intervalMs, bool enabled, std::function<void()> handler, QObject* parent = nullptr);

    void setEnabled(bool on);
    bool enabled() const { return timer_.isActive(); }
    void setInterval(int ms);
    int interval() const { return timer_.interval(); }

    // Runs the handler through the guard, as a tick would.
    void fire();

private:
    QTimer timer_;
    std::function<void()> handler_;
};

} // namespace platform
