#include "bench/support/ProcessMemory.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/MidiDevice.h"
#include "platform/audio/MidiFile.h"
#include "platform/audio/SoundEffects.h"
#include "platform/audio/WaveFile.h"
#include "platform/core/AppError.h"
#include "tests/audio/Fixtures.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>

// What playing one sound takes the game above what it held before: effects
// and dropped sounds at the low rates whose conversion to the output's
// 44.1 kHz stereo multiplies their size, at the largest the game accepts and
// beyond it; MIDI pieces by how many events they parse into.
namespace {

using bench::resetPeakMemory;
using bench::statusKb;

// Runs `work` once an iteration and reports the most memory it made resident
// above what was resident before it (the peak reset before each run).
template <class Work, class Undo, class Prepare>
void measureWithPeak(benchmark::State& state, Work work, Undo undo, Prepare prepare)
{
    long extraKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        resetPeakMemory();
        const long before = statusKb("VmRSS");
        work();
        extraKb = std::max(extraKb, statusKb("VmHWM") - before);
        state.PauseTiming();
        undo();
        state.ResumeTiming();
    }
    state.counters["peak_extra_MB"] = double(extraKb) / 1024.0;
}

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

bool accepted(const QString& path, const fixtures::WaveFormat& format, qint64 dataBytes)
{
    fixtures::writeWave(path, format, dataBytes, false);
    try {
        platform::refuseUnplayableWave(path);
        return true;
    } catch (const platform::AppError&) {
        return false;
    }
}

// The longest sound of `format` the game accepts, in bytes of samples.
qint64 largestAccepted(const QString& path, const fixtures::WaveFormat& format)
{
    const qint64 frame = format.channels * format.bits / 8;
    qint64 low = 0, high = (1LL << 30) / frame;
    while (high - low > 1) {
        const qint64 middle = (low + high) / 2;
        (accepted(path, format, middle * frame) ? low : high) = middle;
    }
    return low * frame;
}

// Plays a sound of `format` as an effect: the longest the game accepts, or
// `dataBytes` when given.
void effect(benchmark::State& state, fixtures::WaveFormat format, qint64 dataBytes)
{
    const QString path = folder().filePath(QStringLiteral("bench.wav"));
    if (dataBytes == 0)
        dataBytes = largestAccepted(path, format);
    state.counters["accepted"] = accepted(path, format, dataBytes);
    state.counters["seconds"] = double(dataBytes) / (format.rate * format.channels * format.bits / 8);
    state.counters["file_MB"] = double(dataBytes) / (1024.0 * 1024.0);
    measureWithPeak(
        state, [&] { platform::soundEffects().playAsync(path); }, [] { platform::setSoundEffects(nullptr); }, [] {});
}

constexpr qint64 kLongest = 0;
#define TAVRELON_EFFECT(name, bytes, ...) \
    BENCHMARK_CAPTURE(effect, name, (fixtures::WaveFormat{__VA_ARGS__}), bytes)->Iterations(3)->Unit(benchmark::kMillisecond)

TAVRELON_EFFECT(1kHz_8bit_mono_longest, kLongest, 1000, 1, 8);
TAVRELON_EFFECT(4kHz_8bit_mono_longest, kLongest, 4000, 1, 8);
TAVRELON_EFFECT(7kHz_8bit_mono_longest, kLongest, 7000, 1, 8);
TAVRELON_EFFECT(8kHz_8bit_mono_longest, kLongest, 8000, 1, 8);
TAVRELON_EFFECT(8kHz_16bit_mono_longest, kLongest, 8000, 1, 16);
TAVRELON_EFFECT(11kHz_8bit_mono_longest, kLongest, 11025, 1, 8);
TAVRELON_EFFECT(22kHz_8bit_mono_longest, kLongest, 22050, 1, 8);
TAVRELON_EFFECT(32kHz_8bit_mono_longest, kLongest, 32000, 1, 8);
TAVRELON_EFFECT(48kHz_16bit_stereo_longest, kLongest, 48000, 2, 16);
TAVRELON_EFFECT(44kHz_16bit_stereo_longest, kLongest, 44100, 2, 16);
TAVRELON_EFFECT(96kHz_float_8ch_longest, kLongest, 96000, 8, 32, 3);
TAVRELON_EFFECT(8kHz_8bit_mono_12MB, 12LL << 20, 8000, 1, 8);
TAVRELON_EFFECT(8kHz_8bit_mono_90MB, 90LL << 20, 8000, 1, 8);
TAVRELON_EFFECT(1kHz_8bit_mono_8MB, 8LL << 20, 1000, 1, 8);

// The most notes a piece of fixtures::midiFile may hold and still be accepted.
int largestAcceptedPiece()
{
    int low = 1, high = 1 << 22;
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (platform::midiParsedBytes(fixtures::midiFile(middle, 1)) <= platform::kMaxMidiParsedBytes ? low : high) = middle;
    }
    return low;
}

// Opens a piece of `notes` notes (0: the largest accepted) and plays it until
// the player has parsed it; `warm` creates the synthesizer first, so that the
// figure is the piece's alone.
void midi(benchmark::State& state)
{
    const int notes = state.range(0) ? int(state.range(0)) : largestAcceptedPiece();
    const bool warm = state.range(1);
    const QString path = folder().filePath(QStringLiteral("bench.mid"));
    fixtures::writeFile(path, fixtures::midiFile(notes, 1));
    const QString small = folder().filePath(QStringLiteral("small.mid"));
    fixtures::writeFile(small, fixtures::midiFile(1));
    bool accepted = true;
    std::unique_ptr<platform::MidiDevice> device;
    measureWithPeak(
        state,
        [&] {
            try {
                device->open(path);
                device->play();
                QThread::msleep(300);  // the player parses on the audio thread's first blocks
            } catch (const platform::AppError&) {
                accepted = false;
            }
        },
        [&] { device->close(); },
        [&] {
            device = std::make_unique<platform::MidiDevice>();
            if (warm) {
                device->open(small);
                device->close();
            }
        });
    state.counters["events"] = 2.0 * notes;
    state.counters["file_MB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    state.counters["accepted"] = accepted;
}
BENCHMARK(midi)
    ->ArgNames({"notes", "warm"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({100000, 1})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({400000, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::AudioOutput::instance().ensureOpen();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
