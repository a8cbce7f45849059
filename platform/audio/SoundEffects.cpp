#include "platform/audio/SoundEffects.h"

#include "platform/audio/AudioOutput.h"
#include "platform/core/AppError.h"
#include "platform/core/DefaultData.h"
#include "platform/core/RegularFile.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <QFileInfo>

namespace platform {
namespace {

constexpr int kEffectChannel = 0;
// Twelve minutes of CD-quality sound, far beyond an effect or a dropped file.
constexpr std::int64_t kMaxWaveBytes = 128LL * 1024 * 1024;

// The file's bytes, or nothing. A missing file is silent; one that is there but
// cannot be played is told on the error output, since an effect never stops
// the game with a message box.
QByteArray readWave(const QString& path)
{
    try {
        return readRegularFile(path, kMaxWaveBytes);
    } catch (const AppError& e) {
        if (QFileInfo::exists(readablePath(path)))
            qWarning("tavrelon: %s", qUtf8Printable(e.message()));
    }
    return {};
}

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
        // Read here rather than by the mixer, which would wait on a FIFO.
        const QByteArray bytes = readWave(path);
        if (bytes.isEmpty())
            return false;
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.constData(), int(bytes.size())), 1);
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
