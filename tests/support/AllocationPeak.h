#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <string>

#ifdef TAVRELON_SANITIZED
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

// The most memory a piece of work held at once above what was held before
// it. In a plain build, the peak resident size (reset before the work) above
// the resident size before it; under the sanitizers, which keep freed memory
// resident for a while and map their own beside it, the peak of the bytes
// allocated and not yet freed, counted by the allocator's own hooks.
class AllocationPeak {
public:
    AllocationPeak()
    {
#ifdef TAVRELON_SANITIZED
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(onAlloc, onFree) != 0;
        (void)installed;
        live().store(0);
        peak().store(0);
        counting().store(true);
#else
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        before_ = statusBytes("VmRSS");
#endif
    }
    ~AllocationPeak()
    {
#ifdef TAVRELON_SANITIZED
        counting().store(false);
#endif
    }
    AllocationPeak(const AllocationPeak&) = delete;
    AllocationPeak& operator=(const AllocationPeak&) = delete;

    std::int64_t bytes() const
    {
#ifdef TAVRELON_SANITIZED
        return peak().load();
#else
        return statusBytes("VmHWM") - before_;
#endif
    }

private:
#ifdef TAVRELON_SANITIZED
    static std::atomic<std::int64_t>& live()
    {
        static std::atomic<std::int64_t> bytes{0};
        return bytes;
    }
    static std::atomic<std::int64_t>& peak()
    {
        static std::atomic<std::int64_t> bytes{0};
        return bytes;
    }
    static std::atomic<bool>& counting()
    {
        static std::atomic<bool> on{false};
        return on;
    }
    static void onAlloc(const volatile void*, size_t size)
    {
        if (!counting().load(std::memory_order_relaxed))
            return;
        const std::int64_t now = live().fetch_add(std::int64_t(size)) + std::int64_t(size);
        std::int64_t seen = peak().load();
        while (now > seen && !peak().compare_exchange_weak(seen, now)) {
        }
    }
    static void onFree(const volatile void* p)
    {
        if (counting().load(std::memory_order_relaxed) && p)
            live().fetch_sub(std::int64_t(__sanitizer_get_allocated_size(const_cast<const void*>(p))));
    }
#else
    static std::int64_t statusBytes(const std::string& key)
    {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind(key + ":", 0) == 0)
                return std::stoll(line.substr(key.size() + 1)) * 1024;
        return -1;
    }
    std::int64_t before_ = 0;
#endif
};
