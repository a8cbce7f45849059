#pragma once

#include "platform/audio/MediaMode.h"

#include <QString>

#include <memory>

namespace platform {

// A position on an audio disc: track, then minutes, seconds and frames (1/75 s)
// counted from the start of that track.
struct Tmsf {
    int track = 0;
    int minutes = 0;
    int seconds = 0;
    int frames = 0;
    bool operator==(const Tmsf&) const = default;
};

// An audio CD player: libcdio and cdio-paranoia read the sectors, which play
// through the shared audio output. A missing drive or an empty one is simply
// "no disc"; a BIN/CUE image opens like a drive. The operations are virtual so
// that a window test can record what the console asks of the drive.
class CdDevice {
public:
    CdDevice();
    virtual ~CdDevice();
    CdDevice(const CdDevice&) = delete;
    CdDevice& operator=(const CdDevice&) = delete;

    // The drive open() uses: empty for the system's default drive, or a .cue image.
    static void setDefaultDrive(const QString& driveOrCue);
    static QString defaultDrive();
    // The drive open() uses for this device from now on, in place of the
    // default: a .cue image, say; empty for the default again.
    void setDrive(const QString& driveOrCue);

    // Closes a device already open first; false when there is no drive or no
    // such .cue image. Throws AppError naming the sheet and the reason when the
    // image is not what it says (see openDiscImage): it then plays the one
    // data file its sheet names, and the disc library opens nothing else.
    virtual bool open();
    bool open(const QString& driveOrCue);
    virtual void close();
    virtual bool isOpen() const;

    virtual bool mediaPresent();
    virtual int trackCount();

    // Plays from the current position to the end of the disc; at the end it starts over.
    virtual void play();
    // Keeps the position.
    virtual void stop();
    void pause();
    // The start of the current track, or of the previous one within a track's first second.
    virtual void previous();
    // The start of the next track; on the last track, the start of the last track.
    virtual void next();

    virtual MediaMode mode() const;
    virtual Tmsf position() const;
    // Sectors from the start of the first track.
    int positionSectors() const;
    int lengthSectors() const;

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
    QString drive_;
};

// TMSF packed as the bytes track, minutes, seconds, frames from the lowest up.
quint32 packTmsf(const Tmsf& position);

}
