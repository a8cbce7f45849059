// Both MIDI files load in FluidSynth and render offline to sound of the intended length.

#include "AssetFiles.h"

#include <fluidsynth.h>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int kRate = 44100;

struct Rendering {
    bool loaded = false;
    double seconds = 0;      // until the player reports the end
    double sounding = 0;     // until the last audible block
    double rms = 0;
    int totalTicks = 0;
};

// Renders the file without an audio driver: the loop below pulls blocks from the synth itself, and
// each pull moves the player on, so a two-minute piece needs no two minutes of waiting. If the
// SoundFont fails to load, the result keeps its defaults and loaded stays false, which also stops
// the calling test.
Rendering render(const QString& name)
{
    Rendering r;
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    fluid_settings_setnum(settings, "synth.sample-rate", kRate);
    fluid_settings_setnum(settings, "synth.gain", 0.5);
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (fluid_synth_sfload(synth, TAVRELON_TEST_SOUNDFONT, 1) == FLUID_FAILED) {
        ADD_FAILURE() << "SoundFont " TAVRELON_TEST_SOUNDFONT " does not load";
    } else {
        fluid_player_t* player = new_fluid_player(synth);
        const QByteArray path = dataPath(name).toLocal8Bit();
        // The chain stops at the first failure, and with loaded false the loop is skipped.
        r.loaded = fluid_is_midifile(path.constData()) && fluid_player_add(player, path.constData()) == FLUID_OK && fluid_player_play(player) == FLUID_OK;
        std::vector<short> block(2 * 512);
        double sum = 0;
        long frames = 0;
        // The cap of 300 s, or 13,230,000 frames, ends the loop for a piece that does not finish.
        while (r.loaded && fluid_player_get_status(player) == FLUID_PLAYER_PLAYING && frames < 300L * kRate) {
            // Left samples go to even indices and right ones to odd indices of the same buffer,
            // hence offsets 0 and 1 with a step of 2.
            fluid_synth_write_s16(synth, 512, block.data(), 0, 2, block.data(), 1, 2);
            int peak = 0;
            for (short s : block) {
                sum += double(s) * s;
                peak = std::max(peak, std::abs(int(s)));
            }
            frames += 512;
            // The time is taken at the end of the block, so it is exact to 512 / 44100 s, about 12
            // ms.
            if (peak > 200)
                r.sounding = double(frames) / kRate;
        }
        r.seconds = double(frames) / kRate;
        // Each frame holds two samples, hence the factor 2; with no frames rendered the division
        // is skipped.
        r.rms = frames ? std::sqrt(sum / (2.0 * frames)) : 0;
        r.totalTicks = fluid_player_get_total_ticks(player);
        // The player uses the synth and the synth uses the settings, so they are deleted in that
        // order.
        delete_fluid_player(player);
    }
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return r;
}

} // namespace

TEST(Music, StageMusicPlaysBetweenOneAndTwoMinutes)
{
    const Rendering r = render(QStringLiteral("Tavrelon01.mid"));
    ASSERT_TRUE(r.loaded);
    EXPECT_GE(r.sounding, 60.0);
    EXPECT_LE(r.sounding, 122.0);
    // FluidSynth reports the end a few seconds after the last event.
    EXPECT_LE(r.seconds, r.sounding + 6.0);
    EXPECT_GT(r.rms, 500.0);
    // It loops cleanly: the piece ends on a bar line (4/4, 480 ticks a beat).
    EXPECT_EQ(r.totalTicks % (4 * 480), 0);
}

TEST(Music, FanfareIsAboutTenSecondsAndEnds)
{
    const Rendering r = render(QStringLiteral("Tavrelon02.mid"));
    ASSERT_TRUE(r.loaded);
    EXPECT_GE(r.sounding, 8.0);
    EXPECT_LE(r.sounding, 13.0);
    EXPECT_LE(r.seconds, r.sounding + 6.0);
    EXPECT_GT(r.rms, 500.0);
}

TEST(Music, OnlyMidiFilesPassAsMidi)
{
    const QByteArray wave = dataPath(QStringLiteral("WAVE01.wav")).toLocal8Bit();
    EXPECT_FALSE(fluid_is_midifile(wave.constData()));
}
