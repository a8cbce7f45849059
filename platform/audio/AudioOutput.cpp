#include "platform/audio/AudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace platform {
namespace {

// Sound libraries print their own complaints about a missing card; the game says one line.
class QuietStderr {
public:
    QuietStderr() : saved_(dup(STDERR_FILENO))
    {
        std::fflush(stderr);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    ~QuietStderr()
    {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }

private:
    int saved_;
};

}

AudioOutput& AudioOutput::instance()
{
    static AudioOutput output;
    return output;
}

AudioOutput::~AudioOutput()
{
    if (open_) {
        Mix_HookMusic(nullptr, nullptr);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool AudioOutput::openWithCurrentDriver()
{
    // SDL's own handlers would turn SIGTERM and SIGINT into a quit event that
    // nothing here reads; the program handles those signals itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    // No allowed changes: SDL converts, so every source can render 44.1 kHz 16-bit stereo.
    // Blocks of 46 ms wake the audio thread half as often as 23 ms ones, still
    // well within what a sound effect may lag its click.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kChannels, 2048, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

bool AudioOutput::ensureOpen()
{
    if (tried_)
        return open_;
    tried_ = true;
    {
        QuietStderr quiet;
        open_ = openWithCurrentDriver();
    }
    if (!open_) {
        std::fprintf(stderr, "tavrelon: no sound device (%s); playing silently\n", SDL_GetError());
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        open_ = openWithCurrentDriver();
    }
    if (open_) {
        Mix_HookMusic(&AudioOutput::musicHook, this);
        applyEffectsLevel();
    }
    return open_;
}

void AudioOutput::addSource(AudioSource* source)
{
    std::lock_guard lock(mutex_);
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void AudioOutput::removeSource(AudioSource* source)
{
    std::lock_guard lock(mutex_);
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void AudioOutput::musicHook(void* self, std::uint8_t* stream, int len)
{
    auto* output = static_cast<AudioOutput*>(self);
    std::lock_guard lock(output->mutex_);
    const int frames = len / int(sizeof(std::int16_t) * kChannels);
    auto* samples = reinterpret_cast<std::int16_t*>(stream);
    for (AudioSource* source : output->sources_)
        source->mixInto(samples, frames);
    // The effects are mixed in after this, by the mixer's own channel volume.
    const int gain = output->musicGain_.load(std::memory_order_relaxed);
    if (gain < 256)
        for (int i = 0; i < frames * kChannels; ++i)
            samples[i] = std::int16_t(samples[i] * gain / 256);
}

void AudioOutput::setLevels(const SoundLevels& levels)
{
    levels_ = levels;
    musicGain_.store(levels.music ? std::clamp(levels.musicVolume, 0, 100) * 256 / 100 : 0, std::memory_order_relaxed);
    if (open_)
        applyEffectsLevel();
}

SoundLevels AudioOutput::levels() const { return levels_; }

void AudioOutput::applyEffectsLevel()
{
    Mix_Volume(-1, levels_.effects ? std::clamp(levels_.effectsVolume, 0, 100) * MIX_MAX_VOLUME / 100 : 0);
}

void mixSamples(std::int16_t* a, const std::int16_t* b, int count)
{
    for (int i = 0; i < count; ++i)
        a[i] = std::int16_t(std::clamp(int(a[i]) + int(b[i]), -32768, 32767));
}

}
