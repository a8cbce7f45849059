#pragma once

#include <QFile>

#include <sys/resource.h>
#include <unistd.h>

// Lets the process map only `extraBytes` more than it has now, so that code
// reading far more than it should fails with std::bad_alloc instead of passing
// slowly. Without effect under AddressSanitizer, which maps terabytes up front.
class MemoryLimit {
public:
    explicit MemoryLimit(rlim_t extraBytes)
    {
        getrlimit(RLIMIT_AS, &saved_);
#ifndef TAVRELON_SANITIZED
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            return;
        const rlim_t mapped = statm.readAll().split(' ').value(0).toULongLong() * rlim_t(sysconf(_SC_PAGESIZE));
        rlimit limit = saved_;
        limit.rlim_cur = mapped + extraBytes;
        setrlimit(RLIMIT_AS, &limit);
#endif
    }
    ~MemoryLimit() { setrlimit(RLIMIT_AS, &saved_); }
    MemoryLimit(const MemoryLimit&) = delete;
    MemoryLimit& operator=(const MemoryLimit&) = delete;

private:
    rlimit saved_{};
};
