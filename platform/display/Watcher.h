#pragma once

#include "platform/display/ModeSwitch.h"

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>

namespace platform::display {

// The watcher's side of the connection: answers "N enter x y w h" with
// "N ok x y w h" and the saved configuration, or "N no", and "N restore" with
// "N ok". When the game's end closes, or the watcher is asked to end, it
// restores the saved mode, says "end" and returns.
void runWatcher(int fd);

// The game's side: forks the watcher (call it while the process has one thread)
// and asks it for switches. An answer carries its request's number, so one that
// comes after its request gave up waiting is told apart and dropped. Should the
// watcher be gone, the game puts the desktop's mode back itself.
class Watcher {
public:
    explicit Watcher(int replyTimeoutMs = 5000);
    // The watcher restores and ends when our end closes; waits for that.
    ~Watcher();
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    // An empty area when no switch was made, also when no watcher is running:
    // without one, nothing would give the desktop back were the game killed.
    Area enter(const Area& window);
    void restore();
    // The watcher's process; -1 once it is gone and reaped.
    pid_t pid() const { return pid_; }

private:
    enum class Read { Line, Late, Closed };

    bool send(const std::string& request);
    Read readLine(std::string& line, std::chrono::steady_clock::time_point deadline);
    // Sends a request and waits for its own answer; none when the watcher is
    // gone or does not answer in time.
    std::optional<std::string> ask(const std::string& request);
    // The watcher has ended: closes our end and reaps it.
    void lost();
    // Puts the desktop's configuration back through our own connection.
    void restoreHere();

    int fd_ = -1;
    pid_t pid_ = -1;
    int timeoutMs_;
    unsigned sent_ = 0;
    std::string received_; // read past the last answer
    std::optional<Saved> switched_; // the desktop's configuration while switched
};

} // namespace platform::display
