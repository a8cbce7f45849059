/*
 * Plays a MIDI file by letting a FluidSynth player drive a synth whose samples are mixed into the
 * shared audio output. The outer class forwards to an implementation made on the first open, and
 * before that it answers as a closed device. Control calls and the mixing callback share the
 * player and the mode under the output's mutex; the callback takes no lock itself, so its caller
 * has to hold it. The end of a piece is noticed while mixing and handed to the opening thread's
 * event loop.
 */
#include "platform/audio/MidiDevice.h"

#include "platform/audio/AudioOutput.h"
#include "platform/audio/MidiFile.h"
#include "platform/audio/SynthSetup.h"
#include "platform/core/AppError.h"

#include <QCoreApplication>
#include <QObject>
#include <fluidsynth.h>

#include <functional>
#include <vector>

namespace platform {
namespace {

const char* const SoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// Takes the place of FluidSynth's own handler for warnings and information, which would print
// them; errors keep theirs.
void quietFluidLog(int, const char*, void*) {}

}

class MidiDevice::Impl : public AudioSource {
public:
    // `onEnd` is the device's own handler, read only on the opening thread.
    explicit Impl(const std::function<void()>& onEnd)
        : onEnd_(onEnd)
    {
        fluid_set_log_function(FLUID_WARN, quietFluidLog, nullptr);
        fluid_set_log_function(FLUID_INFO, quietFluidLog, nullptr);
        settings_ = newSynthSettings(kMusicSetup);
        synth_ = new_fluid_synth(settings_);
        // A synth that could not be created is reported with the same message as a SoundFont that
        // would not load.
        if (!synth_ || fluid_synth_sfload(synth_, SoundFont, 1) == FLUID_FAILED)
            throw AppError(QCoreApplication::translate("MidiDevice", "音色ファイル \"%1\" を読み込めません。")
                               .arg(QString::fromUtf8(SoundFont)));
    }

    // The order matters: close() takes this source out of the output and deletes the player, which
    // uses the synth, and the synth in turn uses the settings.
    ~Impl() override
    {
        close();
        delete_fluid_synth(synth_);
        delete_fluid_settings(settings_);
    }

    void open(const QString& path)
    {
        close();
        // When reading throws, the earlier file is already closed and the device stays NotReady
        // with no file name.
        data_ = readMidiFile(path);
        path_ = path;
        AudioOutput& output = AudioOutput::instance();
        output.ensureOpen();
        {
            std::lock_guard lock(output.mutex());
            restartPlayer();
            mode_ = MediaMode::Stopped;
            ended_ = false;
        }
        // Joins the output last, once the player and the mode are set.
        output.addSource(this);
    }

    void close()
    {
        if (mode_ == MediaMode::NotReady)
            return;
        AudioOutput& output = AudioOutput::instance();
        output.removeSource(this);
        std::lock_guard lock(output.mutex());
        deletePlayer();
        // Silences notes still sounding and resets the channels, so the next file does not inherit
        // this one's instruments or controllers.
        fluid_synth_system_reset(synth_);
        mode_ = MediaMode::NotReady;
        path_.clear();
        data_.clear();
    }

    void play()
    {
        std::lock_guard lock(AudioOutput::instance().mutex());
        if (mode_ == MediaMode::NotReady || mode_ == MediaMode::Playing)
            return;
        // A player that has run out is replaced by a new one at the beginning; one that was merely
        // stopped goes on from its tick.
        if (ended_) {
            restartPlayer();
            ended_ = false;
        }
        fluid_player_play(player_);
        mode_ = MediaMode::Playing;
    }

    void stop()
    {
        std::lock_guard lock(AudioOutput::instance().mutex());
        // From Paused the player is already halted, so only the mode changes.
        if (mode_ == MediaMode::Playing)
            fluid_player_stop(player_);
        if (mode_ == MediaMode::Playing || mode_ == MediaMode::Paused)
            mode_ = MediaMode::Stopped;
    }

    void pause()
    {
        std::lock_guard lock(AudioOutput::instance().mutex());
        if (mode_ != MediaMode::Playing)
            return;
        fluid_player_stop(player_);
        mode_ = MediaMode::Paused;
    }

    void resume()
    {
        // mode() has let go of the mutex before play() locks it, and play() checks the state again
        // under its own lock.
        if (mode() == MediaMode::Paused)
            play();
    }

    MediaMode mode() const
    {
        std::lock_guard lock(AudioOutput::instance().mutex());
        return mode_;
    }

    int position() const
    {
        std::lock_guard lock(AudioOutput::instance().mutex());
        return player_ ? fluid_player_get_current_tick(player_) : 0;
    }

    int length() const
    {
        std::lock_guard lock(AudioOutput::instance().mutex());
        return player_ ? fluid_player_get_total_ticks(player_) : 0;
    }

    void mixInto(std::int16_t* stereo, int frames) override
    {
        buffer_.resize(std::size_t(frames) * 2);
        // Left samples start at 0 and right ones at 1, both in steps of 2, giving interleaved
        // stereo: 512 frames fill 1024 samples. This runs in every mode, so notes can fade out
        // after a stop.
        fluid_synth_write_s16(synth_, frames, buffer_.data(), 0, 2, buffer_.data(), 1, 2);
        mixSamples(stereo, buffer_.data(), frames * 2);
        // Leaving Playing here makes sure that one end is reported once.
        if (mode_ == MediaMode::Playing && reachedEnd()) {
            fluid_player_stop(player_);
            mode_ = MediaMode::Stopped;
            ended_ = true;
            // Queued, so the handler runs outside the audio callback and may call play(), which
            // locks the mutex. The call is dropped if owner_ is gone by then; the lambda refers to
            // the handler, not to this object.
            QMetaObject::invokeMethod(
                &owner_, [&onEnd = onEnd_] { if (onEnd) onEnd(); }, Qt::QueuedConnection);
        }
    }

    QString path_;

private:
    // The player's DONE status comes seconds after the last event; the tick is prompt.
    bool reachedEnd() const
    {
        // With no length known yet the total is 0, and a bare tick comparison (0 >= 0) would end
        // the piece at once.
        const int total = fluid_player_get_total_ticks(player_);
        if (total > 0 && fluid_player_get_current_tick(player_) >= total)
            return true;
        return fluid_player_get_status(player_) == FLUID_PLAYER_DONE;
    }

    // The caller holds the output's mutex. data_ keeps the whole file, so a replay needs no second
    // read.
    void restartPlayer()
    {
        deletePlayer();
        player_ = new_fluid_player(synth_);
        fluid_player_add_mem(player_, data_.constData(), std::size_t(data_.size()));
    }

    void deletePlayer()
    {
        if (!player_)
            return;
        fluid_player_stop(player_);
        delete_fluid_player(player_);
        player_ = nullptr;
    }

    // Lives on the opening thread; the end of a piece is reported there.
    QObject owner_;
    // A reference to the device's member, so a handler set after opening takes effect too; the
    // device declares it before impl_ and so destroys it later.
    const std::function<void()>& onEnd_;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_player_t* player_ = nullptr;
    QByteArray data_;
    MediaMode mode_ = MediaMode::NotReady;
    // Tells a piece that ran out from one stopped by hand, as both are Stopped.
    bool ended_ = false;
    std::vector<std::int16_t> buffer_;
};

MidiDevice::MidiDevice() = default;
// Defaulted here, where Impl is complete, as unique_ptr needs for deleting it.
MidiDevice::~MidiDevice() = default;

void MidiDevice::open(const QString& path)
{
    // Kept across close(), so the SoundFont is loaded once; if the constructor throws, impl_ stays
    // empty and the next open tries again.
    if (!impl_)
        impl_ = std::make_unique<Impl>(onEnd_);
    impl_->open(path);
}

void MidiDevice::close() { if (impl_) impl_->close(); }
bool MidiDevice::isOpen() const { return mode() != MediaMode::NotReady; }
QString MidiDevice::fileName() const { return impl_ ? impl_->path_ : QString(); }
void MidiDevice::play() { if (impl_) impl_->play(); }
void MidiDevice::stop() { if (impl_) impl_->stop(); }
void MidiDevice::pause() { if (impl_) impl_->pause(); }
void MidiDevice::resume() { if (impl_) impl_->resume(); }
MediaMode MidiDevice::mode() const { return impl_ ? impl_->mode() : MediaMode::NotReady; }
int MidiDevice::position() const { return impl_ ? impl_->position() : 0; }
int MidiDevice::length() const { return impl_ ? impl_->length() : 0; }

void MidiDevice::setOnEnd(std::function<void()> handler) { onEnd_ = std::move(handler); }

}
