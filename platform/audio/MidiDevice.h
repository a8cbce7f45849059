#pragma once

#include "platform/audio/MediaMode.h"

#include <QString>

#include <functional>
#include <memory>

namespace platform {

// A MIDI sequencer: FluidSynth with the General MIDI SoundFont, rendered into the
// shared audio output. Positions and lengths are in MIDI ticks.
class MidiDevice {
public:
    MidiDevice();
    ~MidiDevice();
    MidiDevice(const MidiDevice&) = delete;
    MidiDevice& operator=(const MidiDevice&) = delete;

    // Closes a file already open first. Throws AppError naming the file when it is
    // missing or not a MIDI file.
    void open(const QString& path);
    void close();
    bool isOpen() const;
    QString fileName() const;

    // From the current position; a piece that has ended starts again from its beginning.
    void play();
    // Keeps the position.
    void stop();
    void pause();
    void resume();

    MediaMode mode() const;
    int position() const;
    int length() const;

    // Called through the event loop of the thread that opened the device, each
    // time a playing piece reaches its end, so that nobody has to poll for it.
    void setOnEnd(std::function<void()> handler);

    class Impl;

private:
    std::function<void()> onEnd_;
    std::unique_ptr<Impl> impl_;
};

}
