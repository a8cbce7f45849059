#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace platform {

// What the synthesizer's player holds for a file once it has parsed it, as an
// estimate from above: the file twice (ours and the player's copy), one event
// a message and a copy of every meta and system-exclusive payload.
std::int64_t midiParsedBytes(const QByteArray& data);

// The most a piece may take parsed: several times any real piece of music,
// and well within the 64 MB no sound may take the game above its idle state.
inline constexpr std::int64_t kMaxMidiParsedBytes = 40LL * 1024 * 1024;

// Reads a standard MIDI file and checks its chunk structure and what it
// becomes parsed, so a broken or overlong file is refused when it is opened
// rather than playing nothing or filling the memory. Only a regular file is
// read. Throws AppError naming the file and the reason.
QByteArray readMidiFile(const QString& path);

}
