// Needs DISPLAY to name a server that can switch modes (Xorg's dummy driver:
// measure_switch.sh starts one).

#include "platform/display/DisplayMode.h"
#include "platform/display/ModeSwitch.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

// Fractional milliseconds on the steady clock, so short calls don't round to zero and clock
// adjustments don't disturb the result.
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// Shared by main, which creates it before the benchmarks run and releases it after them.
std::unique_ptr<platform::DisplayMode> g_service;

// Switch and restore as the game asks for them: through the watcher process.
void ServiceSwitchAndRestore(benchmark::State& state)
{
    double switching = 0, restoring = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        const QRect area = g_service->enter({0, 0, 640, 480});
        // The two halves are summed apart, since the benchmark's own time covers switch and
        // restore together.
        switching += msSince(t);
        t = Clock::now();
        g_service->restore();
        restoring += msSince(t);
        // Checked only after restore(), so a refused switch is still followed by its restore
        // before the benchmark gives up.
        if (area.isEmpty()) {
            state.SkipWithError("this display cannot switch to 640x480");
            return;
        }
    }
    // kAvgIterations divides the sum by the iteration count: 400 ms over 20 iterations is reported
    // as 20.
    state.counters["switch_ms"] = benchmark::Counter(switching, benchmark::Counter::kAvgIterations);
    state.counters["restore_ms"] = benchmark::Counter(restoring, benchmark::Counter::kAvgIterations);
}
BENCHMARK(ServiceSwitchAndRestore)->Unit(benchmark::kMillisecond)->Iterations(20);

// The XRandR calls alone, in this process.
void XrandrSwitchAndRestore(benchmark::State& state)
{
    // Built once outside the loop, so its construction is not part of the times.
    platform::display::ModeSwitch modes;
    double switching = 0, restoring = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        const platform::display::Area area = modes.enter({0, 0, 640, 480});
        switching += msSince(t);
        t = Clock::now();
        modes.restore();
        restoring += msSince(t);
        if (area.empty()) {
            state.SkipWithError("this display cannot switch to 640x480");
            return;
        }
    }
    state.counters["switch_ms"] = benchmark::Counter(switching, benchmark::Counter::kAvgIterations);
    state.counters["restore_ms"] = benchmark::Counter(restoring, benchmark::Counter::kAvgIterations);
}
BENCHMARK(XrandrSwitchAndRestore)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    g_service = platform::makeXrandrDisplayMode(); // forks its watcher: before Qt's threads
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Released while app still exists; left to static destruction, it would outlive it.
    g_service.reset();
    return 0;
}
