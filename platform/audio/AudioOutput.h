#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace platform {

// Something that adds its samples to the music stream (MIDI synth, CD reader).
// mixInto runs on the audio thread with AudioOutput::mutex() held.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    virtual void mixInto(std::int16_t* stereo, int frames) = 0;
};

// What the player lets be heard: music (MIDI, CD) and effects (WAV), each on
// or off and at a volume from 0 to 100. Off plays on in silence, so the
// console still shows and controls what plays.
struct SoundLevels {
    bool music = true;
    int musicVolume = 100;
    bool effects = true;
    int effectsVolume = 100;
    friend bool operator==(const SoundLevels&, const SoundLevels&) = default;
};

// The one output device: SDL2 + SDL2_mixer. WAV effects go to mixer channels,
// every AudioSource is mixed in through the music hook.
class AudioOutput {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    static AudioOutput& instance();

    // Opens the device on first use; without a sound device it falls back to
    // SDL's dummy driver. False only when even that fails.
    bool ensureOpen();

    void addSource(AudioSource* source);
    void removeSource(AudioSource* source);

    // Takes effect at once, on what plays now as on what comes.
    void setLevels(const SoundLevels& levels);
    SoundLevels levels() const;

    // Held by the audio thread while sources are mixed; hold it to change a source's state.
    std::mutex& mutex() { return mutex_; }

    ~AudioOutput();

private:
    AudioOutput() = default;
    static void musicHook(void* self, std::uint8_t* stream, int len);
    bool openWithCurrentDriver();
    void applyEffectsLevel();

    std::mutex mutex_;
    std::vector<AudioSource*> sources_;
    bool tried_ = false;
    bool open_ = false;
    SoundLevels levels_;
    // The music's gain in 1/256 steps, read by the audio thread.
    std::atomic<int> musicGain_{256};
};

// Adds b to a with saturation.
void mixSamples(std::int16_t* a, const std::int16_t* b, int count);

}
