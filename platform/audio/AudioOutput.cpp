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
    if (open_)
        Mix_HookMusic(&AudioOutput::musicHook, this);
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
    for (AudioSource* source : output->sources_)
        source->mixInto(reinterpret_cast<std::int16_t*>(stream), frames);
}

void mixSamples(std::int16_t* a, const std::int16_t* b, int count)
{
    for (int i = 0; i < count; ++i)
        a[i] = std::int16_t(std::clamp(int(a[i]) + int(b[i]), -32768, 32767));
}

}
