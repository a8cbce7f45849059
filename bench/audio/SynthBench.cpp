/*
 * Times how long one second of stage music takes to render under different synthesizer setups.
 * Each benchmark builds one StageMusic1s outside the timed loop, so loading the sound font isn't
 * measured, then renders one second per iteration. The music plays on from one iteration to the
 * next and starts again at its end, so the iterations cover different passages.
 */
#include "platform/audio/AudioOutput.h"
#include "platform/audio/SynthSetup.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

using platform::AudioOutput;
using platform::SynthSetup;

namespace {

const char* const kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
const char* const kStageMusic = TAVRELON_DATA_DIR "/Tavrelon01.mid";

// The stage music through a synthesizer set up one way, rendered as the
// output device asks for it: 16-bit stereo in blocks of a given size.
class StageMusic1s {
public:
    explicit StageMusic1s(const SynthSetup& setup)
        : settings_(platform::newSynthSettings(setup)), synth_(new_fluid_synth(settings_))
    {
        fluid_synth_sfload(synth_, kSoundFont, 1);
        restart();
    }
    ~StageMusic1s()
    {
        // Torn down in reverse order of creation: the player drives the synth, and the synth uses
        // the settings.
        delete_fluid_player(player_);
        delete_fluid_synth(synth_);
        delete_fluid_settings(settings_);
    }

    // Renders whole blocks until a second is covered, so the last block may run past it when the
    // block size does not divide the sample rate.
    void renderSecond(int block)
    {
        buffer_.resize(std::size_t(block) * 2);
        // Both channels go to the same buffer: left starts at 0, right at 1, each advancing by 2,
        // which interleaves them and needs two samples per frame.
        for (int done = 0; done < AudioOutput::kSampleRate; done += block)
            fluid_synth_write_s16(synth_, block, buffer_.data(), 0, 2, buffer_.data(), 1, 2);
        if (fluid_player_get_status(player_) == FLUID_PLAYER_DONE)
            restart();
    }

private:
    void restart()
    {
        // Null only on the first call, from the constructor.
        if (player_)
            delete_fluid_player(player_);
        player_ = new_fluid_player(synth_);
        fluid_player_add(player_, kStageMusic);
        fluid_player_play(player_);
    }

    // Must stay declared before synth_, whose initializer reads it.
    fluid_settings_t* settings_;
    fluid_synth_t* synth_;
    fluid_player_t* player_ = nullptr;
    std::vector<std::int16_t> buffer_;
};

void render(benchmark::State& state, SynthSetup setup)
{
    StageMusic1s music(setup);
    const int block = int(state.range(0));
    for (auto _ : state)
        music.renderSecond(block);
    state.counters["blocks/s"] = double(AudioOutput::kSampleRate) / block;
}

void quiet(int, const char*, void*) {}

} // namespace

constexpr SynthSetup kDefaults = platform::kLibraryDefaults;
BENCHMARK_CAPTURE(render, library_defaults, kDefaults)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(render, polyphony_128, SynthSetup{128, kDefaults.reverb, kDefaults.chorus, false})
    ->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(render, chorus_off, SynthSetup{kDefaults.polyphony, kDefaults.reverb, false, false})
    ->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(render, reverb_off, SynthSetup{kDefaults.polyphony, false, kDefaults.chorus, false})
    ->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(render, game_setup, platform::kMusicSetup)
    ->Arg(512)->Arg(1024)->Arg(2048)->Arg(4096)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    fluid_set_log_function(FLUID_WARN, quiet, nullptr);
    fluid_set_log_function(FLUID_INFO, quiet, nullptr);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
