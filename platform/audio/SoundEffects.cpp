#include "platform/audio/SoundEffects.h"

#include "platform/audio/AudioOutput.h"
#include "platform/audio/WaveFile.h"
#include "platform/core/AppError.h"
#include "platform/core/DefaultData.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <QFileInfo>

#include <unistd.h>

namespace platform {
namespace {

constexpr int kEffectChannel = 0;

// The WAV file as the mixer reads it: straight from its descriptor, with the
// data chunk's length set to what the file holds.
class WaveStream {
public:
    static SDL_RWops* open(WaveFile wave)
    {
        SDL_RWops* rw = SDL_AllocRW();
        if (!rw)
            return nullptr;
        rw->size = &WaveStream::size;
        rw->seek = &WaveStream::seek;
        rw->read = &WaveStream::read;
        rw->write = &WaveStream::write;
        rw->close = &WaveStream::close;
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = new WaveStream(std::move(wave));
        return rw;
    }

private:
    explicit WaveStream(WaveFile wave) : wave_(std::move(wave)) {}

    static WaveStream& of(SDL_RWops* rw) { return *static_cast<WaveStream*>(rw->hidden.unknown.data1); }

    static Sint64 size(SDL_RWops* rw) { return of(rw).wave_.file.size(); }

    static Sint64 seek(SDL_RWops* rw, Sint64 offset, int whence)
    {
        WaveStream& s = of(rw);
        const Sint64 from = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? s.at_ : s.wave_.file.size();
        if (from + offset < 0)
            return -1;
        s.at_ = from + offset;
        return s.at_;
    }

    static size_t read(SDL_RWops* rw, void* buffer, size_t size, size_t count)
    {
        WaveStream& s = of(rw);
        if (size == 0)
            return 0;
        const ssize_t got = ::pread(s.wave_.file.fd(), buffer, size * count, off_t(s.at_));
        if (got <= 0)
            return 0;
        auto* bytes = static_cast<unsigned char*>(buffer);
        const WaveCost& cost = s.wave_.cost;
        for (int i = 0; i < 4; ++i) {
            const Sint64 at = cost.dataLengthAt + i - s.at_;
            if (at >= 0 && at < got)
                bytes[at] = static_cast<unsigned char>(cost.dataLength >> (8 * i));
        }
        s.at_ += got;
        return size_t(got) / size;
    }

    static size_t write(SDL_RWops*, const void*, size_t, size_t) { return 0; }

    static int close(SDL_RWops* rw)
    {
        delete &of(rw);
        SDL_FreeRW(rw);
        return 0;
    }

    WaveFile wave_;
    Sint64 at_ = 0;
};

// The file for the mixer to read, or nothing. A missing file is silent; one
// that is there but cannot be played, or would take too much memory once
// decoded, is told on the error output, since an effect never stops the game
// with a message box.
SDL_RWops* openForMixer(const QString& path)
{
    try {
        return WaveStream::open(openWave(path));
    } catch (const AppError& e) {
        if (QFileInfo::exists(readablePath(path)))
            qWarning("tavrelon: %s", qUtf8Printable(e.message()));
    }
    return nullptr;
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
        // Opened here rather than by the mixer, which would wait on a FIFO.
        SDL_RWops* stream = openForMixer(path);
        if (!stream)
            return false;
        Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 1);
        if (!chunk) {
            qWarning("tavrelon: %s: %s", qUtf8Printable(path), SDL_GetError());
            return false;
        }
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
