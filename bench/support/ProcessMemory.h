#pragma once

#include <malloc.h>

#include <fstream>
#include <string>

// What a benchmark reads of its own process's memory.
namespace bench {

// Kilobytes of one line of /proc/self/status ("VmRSS", "VmHWM").
inline long statusKb(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0)
            return std::stol(line.substr(key.size() + 1));
    return -1;
}

// Gives freed memory back and lets the peak resident size start again from
// the present one, so the next peak measures only what comes after.
inline void resetPeakMemory()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace bench
