#pragma once

#include "platform/core/RegularFile.h"

#include <QString>

#include <cstdint>

namespace platform {

// What playing a WAV file costs. The mixer decodes the whole file in its own
// format, then converts it to the output's (44.1 kHz 16-bit stereo) in a
// second buffer large enough for every step of the conversion: `mixerBytes`
// is the most it holds at once while loading, `outputBytes` what it keeps.
// A header may claim more samples than the file holds, and the mixer would
// set aside what it claims: the length the file really holds is given, with
// where the header stores it.
struct WaveCost {
    std::int64_t decodedBytes = 0;
    std::int64_t mixerBytes = 0;
    std::int64_t outputBytes = 0;
    std::int64_t dataLengthAt = 0;
    quint32 dataLength = 0;
};

// The most a sound may take the mixer while it loads: nearly five minutes of
// CD-quality sound, about a minute at 8 kHz or at 48 kHz stereo, so that no
// sound takes the game more than 64 MB above what it holds idle.
inline constexpr std::int64_t kMaxWaveBytes = 48LL * 1024 * 1024;

// Reads a WAV file's header and chunk table, not its samples, and asks the
// sound library how it would convert them. Throws AppError naming the file
// when it is no WAV file or an encoding the mixer cannot play.
WaveCost waveCost(RegularFile& file, const QString& path);

// A WAV file open for the mixer: a regular file whose loading stays within
// kMaxWaveBytes.
struct WaveFile {
    RegularFile file;
    WaveCost cost;
};

// Throws AppError naming the file and the reason.
WaveFile openWave(const QString& path);

// Raises openWave's error for a file that is there; a missing file passes, as
// it plays nothing.
void refuseUnplayableWave(const QString& path);

} // namespace platform
