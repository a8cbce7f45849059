#pragma once

#include <fluidsynth.h>

namespace platform {

// The synthesizer's settings that cost processor time or memory.
struct SynthSetup {
    int polyphony;
    bool reverb;
    bool chorus;
    // Only the samples of the instruments a piece selects are read in.
    bool samplesOnUse;
};

// FluidSynth's own defaults.
inline constexpr SynthSetup kLibraryDefaults{256, true, true, false};

// What the game's music needs: the pieces sound at most 76 voices at once, so
// these render the same music; the finishing music needs the chorus.
// Reading only the selected samples would save 5 MB but changes the rendered
// music (a difference only 41 dB below it), so all samples are read.
inline constexpr SynthSetup kMusicSetup{128, true, true, false};

// Settings for a synthesizer at the output's rate with the music's gain; the
// caller deletes them after the synthesizer.
fluid_settings_t* newSynthSettings(const SynthSetup& setup);

}
