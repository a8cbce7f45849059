#include "platform/display/Watcher.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::display {

namespace {

using Clock = std::chrono::steady_clock;

volatile std::sig_atomic_t g_stop = 0;
void requestStop(int) { g_stop = 1; }

// One request line; false at the end of the connection or on a stop request.
bool readRequest(int fd, std::string& line)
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

bool sendLine(int fd, const std::string& text)
{
    const std::string line = text + '\n';
    ssize_t n = 0;
    do
        n = ::send(fd, line.data(), line.size(), MSG_NOSIGNAL);
    while (n < 0 && errno == EINTR);
    return n == ssize_t(line.size());
}

// "ok", the output's area after the switch, then what it showed before.
std::string describe(const Area& a, const Saved& s)
{
    std::ostringstream out;
    out << "ok " << a.x << ' ' << a.y << ' ' << a.width << ' ' << a.height << ' ' << s.crtc << ' ' << s.x << ' '
        << s.y << ' ' << s.mode << ' ' << s.rotation;
    for (const unsigned long output : s.outputs)
        out << ' ' << output;
    return out.str();
}

bool parse(const std::string& text, Area& a, Saved& s)
{
    std::istringstream in(text);
    std::string word;
    if (!(in >> word) || word != "ok"
        || !(in >> a.x >> a.y >> a.width >> a.height >> s.crtc >> s.x >> s.y >> s.mode >> s.rotation))
        return false;
    for (unsigned long output = 0; in >> output;)
        s.outputs.push_back(output);
    return !a.empty() && !s.outputs.empty();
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
    while (!g_stop && readRequest(fd, line)) {
        std::istringstream in(line);
        unsigned number = 0;
        std::string verb;
        in >> number >> verb;
        const std::string head = std::to_string(number) + ' ';
        Area window;
        if (verb == "enter" && in >> window.x >> window.y >> window.width >> window.height) {
            const Area a = modes.enter(window);
            sendLine(fd, head + (a.empty() ? "no" : describe(a, modes.saved())));
        } else if (verb == "restore") {
            modes.restore();
            sendLine(fd, head + "ok");
        } else {
            sendLine(fd, head + '?');
        }
    }
    modes.restore();
    sendLine(fd, "end");
}

Watcher::Watcher(int replyTimeoutMs) : timeoutMs_(replyTimeoutMs)
{
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return;
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        // Out of the game's process group: a Ctrl+C in the terminal reaches
        // the game, which may still be running when the watcher would stop.
        setsid();
        runWatcher(ends[1]);
        _exit(0);
    }
    close(ends[1]);
    if (pid < 0) {
        close(ends[0]);
        return;
    }
    fd_ = ends[0];
    pid_ = pid;
}

Watcher::~Watcher()
{
    if (fd_ >= 0) {
        // The watcher says "end" once it has given the desktop back; a
        // connection that closes without it: the watcher died first.
        shutdown(fd_, SHUT_WR);
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs_);
        std::string line;
        Read last;
        while ((last = readLine(line, deadline)) == Read::Line)
            if (line == "end")
                switched_.reset();
        if (last == Read::Closed) {
            lost();
        } else {
            close(fd_); // stopped: it restores when it goes on
            waitpid(pid_, nullptr, WNOHANG);
        }
    }
    restoreHere();
}

Area Watcher::enter(const Area& window)
{
    const std::optional<std::string> said = ask("enter " + std::to_string(window.x) + ' ' + std::to_string(window.y)
                                                + ' ' + std::to_string(window.width) + ' '
                                                + std::to_string(window.height));
    if (!said) {
        // The watcher may still switch after we stopped waiting: a restore
        // right behind keeps the monitor as the game believes it is.
        if (fd_ >= 0)
            send(std::to_string(++sent_) + " restore");
        return {};
    }
    Area area;
    Saved saved;
    if (!parse(*said, area, saved)) {
        switched_.reset(); // a refused switch leaves the desktop's mode
        return {};
    }
    switched_ = saved;
    return area;
}

void Watcher::restore()
{
    if (ask("restore")) {
        switched_.reset();
        return;
    }
    // Gone, or too late to wait for: the desktop's mode comes back from here.
    restoreHere();
}

bool Watcher::send(const std::string& request)
{
    if (sendLine(fd_, request))
        return true;
    if (errno == EPIPE || errno == ECONNRESET)
        lost();
    return false;
}

Watcher::Read Watcher::readLine(std::string& line, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        const std::size_t end = received_.find('\n');
        if (end != std::string::npos) {
            line = received_.substr(0, end);
            received_.erase(0, end + 1);
            return Read::Line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd p{fd_, POLLIN, 0};
        const int ready = poll(&p, 1, int(std::max<decltype(left)>(left, 0)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0)
            return Read::Late;
        char chunk[256];
        const ssize_t n = ready > 0 ? ::read(fd_, chunk, sizeof chunk) : -1;
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Read::Closed;
        received_.append(chunk, std::size_t(n));
    }
}

std::optional<std::string> Watcher::ask(const std::string& request)
{
    if (fd_ < 0)
        return {};
    const std::string number = std::to_string(++sent_);
    if (!send(number + ' ' + request))
        return {};
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs_);
    std::string line;
    for (;;) {
        switch (readLine(line, deadline)) {
        case Read::Late:
            return {};
        case Read::Closed:
            lost();
            return {};
        case Read::Line:
            // An earlier request's answer, come after it gave up waiting.
            if (line.size() > number.size() && line.compare(0, number.size(), number) == 0
                && line[number.size()] == ' ')
                return line.substr(number.size() + 1);
        }
    }
}

void Watcher::lost()
{
    close(fd_);
    fd_ = -1;
    received_.clear();
    // Its end of the connection is closed: it has ended or is ending.
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

void Watcher::restoreHere()
{
    if (!switched_)
        return;
    ModeSwitch here;
    here.restore(*switched_);
    switched_.reset();
}

} // namespace platform::display
