#pragma once

#include "platform/audio/CdDevice.h"

#include <memory>

namespace console {

// The console's one door to the CD player. The disc check, the monitor's ticks,
// play, stop and the track steps all reach the drive through here; the rest of
// the console asks this, never the drive.
class CdMonitor {
public:
    explicit CdMonitor(std::unique_ptr<platform::CdDevice> device);

    // Opens the drive again; false when there is none. A sheet beyond a disc raises its error.
    bool open();
    // A disc image (a cue sheet) in place of the drive: the player closes,
    // and the next check opens the image.
    void useImage(const QString& cue);
    void close();
    bool isOpen() const;
    // A closed player holds no disc.
    bool discPresent();
    int trackCount();

    void play();
    // The player stays open at its position; a closed one has nothing to stop.
    void stop();
    // The player's own buttons need a checked disc: they raise an error otherwise.
    void requireOpen() const;
    void previous();
    void next();
    // Moves `steps` tracks on, or back when negative.
    void step(int steps);

    platform::MediaMode mode() const;
    platform::Tmsf position() const;

private:
    std::unique_ptr<platform::CdDevice> device_;
};

} // namespace console
