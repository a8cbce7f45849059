#pragma once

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

    // Held by the audio thread while sources are mixed; hold it to change a source's state.
    std::mutex& mutex() { return mutex_; }

    ~AudioOutput();

private:
    AudioOutput() = default;
    static void musicHook(void* self, std::uint8_t* stream, int len);
    bool openWithCurrentDriver();

    std::mutex mutex_;
    std::vector<AudioSource*> sources_;
    bool tried_ = false;
    bool open_ = false;
};

// Adds b to a with saturation.
void mixSamples(std::int16_t* a, const std::int16_t* b, int count);

}
