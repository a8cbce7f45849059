#pragma once

#include "platform/audio/MediaMode.h"

#include <QString>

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

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}
