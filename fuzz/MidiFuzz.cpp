// MIDI loading: what the game's reader accepts is handed to FluidSynth's
// player, which parses it on the first rendered block and plays a little.
#include "fuzz/FuzzFile.h"
#include "platform/audio/MidiFile.h"
#include "platform/core/AppError.h"

#include <fluidsynth.h>

#include <array>

namespace {

fluid_synth_t* synth()
{
    // Built on the first call and kept for the whole process, so each later input pays only for a
    // new player.
    static fluid_synth_t* s = [] {
        // A null handler drops messages of that level; malformed songs would otherwise flood the
        // fuzzer's output.
        fluid_set_log_function(FLUID_PANIC, nullptr, nullptr);
        fluid_set_log_function(FLUID_ERR, nullptr, nullptr);
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        fluid_settings_t* settings = new_fluid_settings();
        fluid_settings_setint(settings, "synth.lock-memory", 0);
        return new_fluid_synth(settings);
    }();
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray midi;
    try {
        midi = platform::readMidiFile(writeInput(QStringLiteral("fuzz.mid"), data, size));
    } catch (const platform::AppError&) {
        return 0;
    }
    fluid_player_t* player = new_fluid_player(synth());
    fluid_player_add_mem(player, midi.constData(), static_cast<std::size_t>(midi.size()));
    fluid_player_play(player);
    // 1024 stereo frames, left and right interleaved.
    std::array<std::int16_t, 2 * 1024> block{};
    // At most 8 × 1024 = 8192 frames, so a long song cannot stall the run; a short one ends it
    // sooner.
    for (int i = 0; i < 8 && fluid_player_get_status(player) == FLUID_PLAYER_PLAYING; ++i)
        fluid_synth_write_s16(synth(), 1024, block.data(), 0, 2, block.data(), 1, 2);
    fluid_player_get_total_ticks(player);
    fluid_player_stop(player);
    delete_fluid_player(player);
    // The synth is shared: notes and controllers left sounding here would carry over into the next
    // input.
    fluid_synth_system_reset(synth());
    return 0;
}
