/*
 * Renders two pieces offline, once with the library's default settings and once with the game's
 * music settings, and requires both sample streams to be identical. Each render makes and frees
 * its own settings, synthesizer and player, so no state passes from one to the next. The levels in
 * decibels are only printed for the reader.
 */
#include "platform/audio/SynthSetup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using platform::SynthSetup;

namespace {

const char* const kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr int kRate = 44100;
constexpr int kBlock = 64;

struct Render {
    std::vector<float> samples; // interleaved stereo
    int peakVoices = 0;
};

// A whole piece, offline, through a synthesizer set up one way.
Render renderPiece(const SynthSetup& setup, const char* path)
{
    fluid_settings_t* settings = platform::newSynthSettings(setup);
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_synth_sfload(synth, kSoundFont, 1);
    fluid_player_t* player = new_fluid_player(synth);
    fluid_player_add(player, path);
    fluid_player_play(player);
    Render out;
    float block[kBlock * 2];
    // The player ends seconds after its last event, once every voice has died.
    while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING && out.samples.size() < 600u * kRate * 2) {
        // Both channels go to one buffer: offsets 0 and 1 with a step of 2 interleave them, so 64
        // frames fill 128 floats.
        fluid_synth_write_float(synth, kBlock, block, 0, 2, block, 1, 2);
        // The loop's cap counts floats, not frames: 600 × 44100 × 2 = 52,920,000, ten minutes of
        // stereo.
        out.samples.insert(out.samples.end(), block, block + kBlock * 2);
        out.peakVoices = std::max(out.peakVoices, fluid_synth_get_active_voice_count(synth));
    }
    // Freed in reverse order of creation, because the player uses the synthesizer and the
    // synthesizer uses the settings.
    delete_fluid_player(player);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return out;
}

double rmsDb(const std::vector<float>& v)
{
    double sum = 0;
    for (float s : v)
        sum += double(s) * s;
    // The floor keeps log10 away from zero: two identical renders differ by a mean square of 0,
    // which prints as -300 dB.
    return 10 * std::log10(std::max(sum / double(v.size()), 1e-30));
}

void quiet(int, const char*, void*) {}

} // namespace

// The game's lighter setup must sound exactly as the library's defaults do.
TEST(SynthSetup, RendersTheGamesMusicAsTheLibraryDefaultsDo)
{
    fluid_set_log_function(FLUID_WARN, quiet, nullptr);
    for (const char* piece : {TAVRELON_DATA_DIR "/Tavrelon01.mid", TAVRELON_DATA_DIR "/Tavrelon02.mid"}) {
        SCOPED_TRACE(piece);
        const Render heard = renderPiece(platform::kLibraryDefaults, piece);
        const Render light = renderPiece(platform::kMusicSetup, piece);
        // Without this, two renders that were both empty would pass as equal.
        ASSERT_GT(heard.samples.size(), std::size_t(kRate));
        const std::size_t n = std::min(heard.samples.size(), light.samples.size());
        std::vector<float> difference(n);
        for (std::size_t i = 0; i < n; ++i)
            difference[i] = light.samples[i] - heard.samples[i];
        const double music = rmsDb(heard.samples);
        const double change = rmsDb(difference);
        std::printf("%s: music %.1f dBFS, difference %.1f dBFS (%.1f dB below), %d voices at most\n", piece,
                    music, change, music - change, light.peakVoices);
        // At the voice limit the synthesizer would have to cut notes, so the demand measured under
        // the defaults must stay below it.
        EXPECT_LT(heard.peakVoices, platform::kMusicSetup.polyphony);
        EXPECT_TRUE(light.samples == heard.samples);
    }
}
