#include "platform/display/DisplayMode.h"

#include "platform/display/Watcher.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QList>

#include <cerrno>
#include <cstdlib>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kReplyTimeoutMs = 5000;

// A switch is only possible on an X session that Qt draws on through X itself.
bool onX11()
{
    const QByteArray session = qgetenv("XDG_SESSION_TYPE");
    return QGuiApplication::platformName() == QLatin1String("xcb") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && session != "wayland";
}

class XrandrDisplayMode : public DisplayMode {
public:
    XrandrDisplayMode()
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
            display::runWatcher(ends[1]);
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

    ~XrandrDisplayMode() override
    {
        if (fd_ >= 0)
            close(fd_); // the watcher restores and ends
        if (pid_ > 0)
            waitpid(pid_, nullptr, WNOHANG);
    }

    QRect enter(const QRect& window) override
    {
        if (fd_ < 0 || !onX11())
            return {};
        const QList<QByteArray> answer =
            ask(QByteArray("enter ") + QByteArray::number(window.x()) + ' ' + QByteArray::number(window.y()) + ' '
                + QByteArray::number(window.width()) + ' ' + QByteArray::number(window.height()))
                .split(' ');
        if (answer.size() != 5 || answer[0] != "ok")
            return {};
        return {answer[1].toInt(), answer[2].toInt(), answer[3].toInt(), answer[4].toInt()};
    }

    void restore() override
    {
        if (fd_ >= 0)
            ask("restore");
    }

private:
    // Sends one request and waits for its one-line answer; empty when the
    // watcher is gone or does not answer in time.
    QByteArray ask(const QByteArray& request)
    {
        const QByteArray line = request + '\n';
        if (send(fd_, line.constData(), size_t(line.size()), MSG_NOSIGNAL) != line.size())
            return {};
        QByteArray answer;
        char c = 0;
        for (;;) {
            pollfd p{fd_, POLLIN, 0};
            const int ready = poll(&p, 1, kReplyTimeoutMs);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0 || read(fd_, &c, 1) != 1)
                return {};
            if (c == '\n')
                return answer;
            answer += c;
        }
    }

    int fd_ = -1;
    pid_t pid_ = -1;
};

} // namespace

std::unique_ptr<DisplayMode> makeXrandrDisplayMode() { return std::make_unique<XrandrDisplayMode>(); }

} // namespace platform
