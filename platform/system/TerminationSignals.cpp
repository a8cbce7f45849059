/*
 * Carries a termination signal out of its handler into the Qt event loop through a process-wide
 * pipe, since a handler may call only async-signal-safe functions such as write().
 */
#include "platform/system/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};

int pipeEnds[2] = {-1, -1};

void onSignal(int number)
{
    // write() may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t n = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

} // namespace

void endOnTerminationSignals(std::function<void()> beforeEnd)
{
    // The pipe comes before the handlers that write to it; non-blocking, it cannot stall a handler
    // when full.
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [beforeEnd = std::move(beforeEnd)] {
        char byte = 0;
        if (::read(pipeEnds[0], &byte, 1) != 1)
            return;
        beforeEnd();
        // Without this, raise() would only run onSignal() again.
        std::signal(byte, SIG_DFL);
        std::raise(byte);
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : Signals)
        ::sigaction(number, &action, nullptr);
}

} // namespace platform
