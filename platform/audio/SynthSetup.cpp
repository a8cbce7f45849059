/*
 * Builds the FluidSynth settings from a SynthSetup, adding the gain and sample rate common to all
 * setups.
 */
#include "platform/audio/SynthSetup.h"

#include "platform/audio/AudioOutput.h"

namespace platform {
namespace {

// FluidSynth's default of 0.2 is quiet beside the sound effects.
constexpr double kGain = 0.8;

}

fluid_settings_t* newSynthSettings(const SynthSetup& setup)
{
    fluid_settings_t* settings = new_fluid_settings();
    // Sample memory need not be pinned in RAM.
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    // Must equal the output's rate, because MidiDevice mixes the rendered samples in without
    // resampling.
    fluid_settings_setnum(settings, "synth.sample-rate", AudioOutput::kSampleRate);
    fluid_settings_setnum(settings, "synth.gain", kGain);
    fluid_settings_setint(settings, "synth.polyphony", setup.polyphony);
    fluid_settings_setint(settings, "synth.reverb.active", setup.reverb);
    fluid_settings_setint(settings, "synth.chorus.active", setup.chorus);
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", setup.samplesOnUse);
    return settings;
}

}
