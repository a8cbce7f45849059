#include "platform/audio/SoundEffects.h"

#include "platform/audio/AudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <QFile>

namespace platform {
namespace {

constexpr int kEffectChannel = 0;

class MixerSoundEffects : public SoundEffects {
public:
    ~MixerSoundEffects() override { release(); }

    void playAsync(const QString& path) override { start(path); }

    void playSync(const QString& path) override
    {
        if (!start(path))
            return;
        while (Mix_Playing(kEffectChannel))
            SDL_Delay(5);
    }

private:
    bool start(const QString& path)
    {
        if (!AudioOutput::instance().ensureOpen())
            return false;
        Mix_Chunk* chunk = Mix_LoadWAV(QFile::encodeName(path).constData());
        if (!chunk)
            return false;
        release();
        chunk_ = chunk;
        return Mix_PlayChannel(kEffectChannel, chunk_, 0) == kEffectChannel;
    }

    void release()
    {
        if (!chunk_)
            return;
        Mix_HaltChannel(kEffectChannel);
        Mix_FreeChunk(chunk_);
        chunk_ = nullptr;
    }

    Mix_Chunk* chunk_ = nullptr;
};

std::unique_ptr<SoundEffects>& installed()
{
    // The output is created first so it outlives the effects at exit.
    AudioOutput::instance();
    static std::unique_ptr<SoundEffects> effects;
    return effects;
}

}

SoundEffects& soundEffects()
{
    auto& effects = installed();
    if (!effects)
        effects = std::make_unique<MixerSoundEffects>();
    return *effects;
}

void setSoundEffects(std::unique_ptr<SoundEffects> s)
{
    installed() = std::move(s);
}

}
