#include "platform/display/Watcher.h"

#include "platform/display/ModeSwitch.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::display {

namespace {

volatile std::sig_atomic_t g_stop = 0;
void requestStop(int) { g_stop = 1; }

// One request line; false at the end of the connection or on a stop request.
bool readLine(int fd, std::string& line)
{
    line.clear();
    char c = 0;
    for (;;) {
        const ssize_t n = read(fd, &c, 1);
        if (n == 1) {
            if (c == '\n')
                return true;
            line += c;
        } else if (n < 0 && errno == EINTR && !g_stop) {
            continue;
        } else {
            return false;
        }
    }
}

void reply(int fd, const std::string& text)
{
    const std::string line = text + '\n';
    send(fd, line.data(), line.size(), MSG_NOSIGNAL);
}

} // namespace

void runWatcher(int fd)
{
    // A quit of the whole program group (Ctrl+C, a hang-up) is the game's to
    // answer; a termination aimed at us still gives the desktop back first.
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGHUP, SIG_IGN);
    struct sigaction term {};
    term.sa_handler = requestStop;
    sigaction(SIGTERM, &term, nullptr);

    ModeSwitch modes;
    std::string line;
    while (!g_stop && readLine(fd, line)) {
        Area window;
        if (std::sscanf(line.c_str(), "enter %d %d %d %d", &window.x, &window.y, &window.width, &window.height) == 4) {
            const Area a = modes.enter(window);
            reply(fd, a.empty() ? "no"
                                : "ok " + std::to_string(a.x) + ' ' + std::to_string(a.y) + ' '
                                      + std::to_string(a.width) + ' ' + std::to_string(a.height));
        } else if (line == "restore") {
            modes.restore();
            reply(fd, "ok");
        } else {
            reply(fd, "?");
        }
    }
    modes.restore();
}

} // namespace platform::display
