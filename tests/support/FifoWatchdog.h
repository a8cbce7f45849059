#pragma once

#include <QFile>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Makes a FIFO at `path`, where a file is expected.
inline bool makeFifo(const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }

// Runs `call` on this thread with a guard against its waiting on the FIFO at
// `fifo`: once `ms` have passed, a writer opens and closes the FIFO again and
// again, so a reader waiting for one sees the end and comes back. Returns false
// when the guard had to do that: the call would have hung.
inline bool returnsWithoutWaitingOn(const QString& fifo, const std::function<void()>& call, int ms = 5000)
{
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool released = false;
    std::thread watchdog([&] {
        const QByteArray name = QFile::encodeName(fifo);
        std::unique_lock lock(mutex);
        if (ended.wait_for(lock, std::chrono::milliseconds(ms), [&] { return done; }))
            return;
        while (!ended.wait_for(lock, std::chrono::milliseconds(10), [&] { return done; })) {
            // Succeeds only while a reader has the FIFO open or waits to.
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                released = true;
            }
        }
    });
    const auto finish = [&] {
        {
            std::lock_guard lock(mutex);
            done = true;
        }
        ended.notify_one();
        watchdog.join();
    };
    try {
        call();
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return !released;
}
