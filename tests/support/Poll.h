#pragma once

#include <QElapsedTimer>
#include <QThread>
#include <functional>

// Polls `done` every `stepMs` until it holds or `ms` have passed; whether it held.
inline bool pollUntil(const std::function<bool()>& done, int ms, int stepMs = 10)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > ms)
            return false;
        QThread::msleep(static_cast<unsigned long>(stepMs));
    }
    return true;
}
