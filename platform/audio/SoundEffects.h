#pragma once

#include <QString>

#include <memory>

namespace platform {

// Plays WAV files: one effect at a time, a new one replaces the one still playing,
// a missing or unreadable file plays nothing. Only a regular file is read, so a
// FIFO in a sound's place never holds the game up.
class SoundEffects {
public:
    virtual ~SoundEffects() = default;
    virtual void playAsync(const QString& path) = 0;
    // Returns when the sound has ended.
    virtual void playSync(const QString& path) = 0;
};

SoundEffects& soundEffects();
void setSoundEffects(std::unique_ptr<SoundEffects> s);

}
