/*
 * Builds small MIDI, WAV and BIN/CUE files byte by byte and reads back the raw samples that SDL's
 * disk driver wrote. The append helpers serialize numbers into a QByteArray, big-endian for MIDI
 * and little-endian for WAV and disc data. midiFile and wavFile return bytes for the caller to
 * store with writeFile, while writeDiscImage and writeWave write to disk themselves. For
 * listening, useDiskAudio picks the output file, readDiskAudio turns it into samples and peak
 * gives their loudest value.
 */
#include "tests/audio/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace fixtures {
namespace {

void appendBig(QByteArray& out, quint32 value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xff));
}

void appendLittle(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
}

// Writes a MIDI variable-length number: seven bits a byte, highest group first, with the top bit
// set on all but the last byte. 240 becomes 0x81 0x70. The last byte is stored before the loop, so
// 0 still yields one byte.
void appendDelta(QByteArray& out, quint32 ticks)
{
    QByteArray bytes;
    bytes.prepend(char(ticks & 0x7f));
    while (ticks >>= 7)
        bytes.prepend(char(0x80 | (ticks & 0x7f)));
    out.append(bytes);
}

}

QByteArray midiFile(int notes, int ticksPerNote)
{
    QByteArray track;
    appendDelta(track, 0);
    track.append("\xff\x51\x03\x07\xa1\x20", 6);  // 500000 us a beat
    appendDelta(track, 0);
    // The explicit length keeps the zero byte, which would otherwise end the string; the
    // end-of-track event below needs it too.
    track.append("\xc0\x00", 2);                   // piano
    for (int n = 0; n < notes; ++n) {
        // Six keys in turn, 60, 64, 68, 72, 76 and 80, then 60 again, so the key stays in MIDI's
        // range however many notes are asked for.
        const char key = char(60 + (n * 4) % 24);
        appendDelta(track, 0);
        track.append('\x90').append(key).append('\x70');
        // The wait stands before the note-off and the next note-on follows at delta 0, so notes
        // neither overlap nor leave gaps: the piece lasts notes * ticksPerNote ticks.
        appendDelta(track, quint32(ticksPerNote));
        track.append('\x80').append(key).append('\x40');
    }
    appendDelta(track, 0);
    track.append("\xff\x2f\x00", 3);

    QByteArray file("MThd");
    appendBig(file, 6, 4);
    appendBig(file, 0, 2);
    appendBig(file, 1, 2);
    appendBig(file, 480, 2);
    file.append("MTrk");
    // The chunk states its length ahead of its data, which is why the track is built in a buffer
    // of its own first.
    appendBig(file, quint32(track.size()), 4);
    file.append(track);
    return file;
}

void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        throw std::runtime_error("cannot write test file " + path.toStdString());
}

std::int16_t discSample(int track, int frame)
{
    // Tracks 1, 2 and 3 give 7000 to 10000, 14000 to 17000 and 21000 to 24000. The ranges don't
    // meet, so a sample's value tells its track. Track 4 tops out at 31000, still within 16 bits.
    return std::int16_t(track * 7000 + frame % 3001);
}

QString writeDiscImage(const QString& dir, const std::vector<int>& sectors)
{
    constexpr int kFramesPerSector = 588;
    QByteArray bin;
    QString cue = QStringLiteral("FILE \"disc.bin\" BINARY\n");
    int start = 0;
    for (std::size_t k = 0; k < sectors.size(); ++k) {
        const int track = int(k) + 1;
        // Cue times are minutes:seconds:sectors with 75 sectors a second. For {150, 120, 100} the
        // tracks start at sectors 0, 150 and 270, written 00:00:00, 00:02:00 and 00:03:45.
        const int seconds = start / 75;
        cue += QStringLiteral("  TRACK %1 AUDIO\n    INDEX 01 %2:%3:%4\n")
                   .arg(track, 2, 10, QLatin1Char('0'))
                   .arg(seconds / 60, 2, 10, QLatin1Char('0'))
                   .arg(seconds % 60, 2, 10, QLatin1Char('0'))
                   .arg(start % 75, 2, 10, QLatin1Char('0'));
        // 588 stereo frames of 4 bytes make the 2352 bytes of an audio sector. f starts again at 0
        // in each track.
        for (int f = 0; f < sectors[k] * kFramesPerSector; ++f) {
            const std::int16_t s = discSample(track, f);
            appendLittle(bin, quint16(s), 2);
            appendLittle(bin, quint16(std::int16_t(-s)), 2);
        }
        start += sectors[k];
    }
    writeFile(dir + QStringLiteral("/disc.bin"), bin);
    const QString cuePath = dir + QStringLiteral("/disc.cue");
    writeFile(cuePath, cue.toLatin1());
    return cuePath;
}

QByteArray wavFile(int frames, std::int16_t amplitude)
{
    QByteArray data;
    for (int f = 0; f < frames; ++f) {
        // The sign flips every 50 frames, a 441 Hz wave whose peak is exactly the amplitude.
        const std::int16_t s = (f / 50) % 2 ? amplitude : std::int16_t(-amplitude);
        appendLittle(data, quint16(s), 2);
        appendLittle(data, quint16(s), 2);
    }
    QByteArray wav("RIFF");
    // 36 is what follows this field before the samples: 4 bytes of "WAVE", 24 of format chunk and
    // 8 of data chunk header.
    appendLittle(wav, quint32(36 + data.size()), 4);
    wav.append("WAVEfmt ");
    appendLittle(wav, 16, 4);
    appendLittle(wav, 1, 2);
    appendLittle(wav, 2, 2);
    appendLittle(wav, 44100, 4);
    appendLittle(wav, 44100 * 4, 4);
    appendLittle(wav, 4, 2);
    appendLittle(wav, 16, 2);
    wav.append("data");
    appendLittle(wav, quint32(data.size()), 4);
    wav.append(data);
    return wav;
}

void writeWave(const QString& path, const WaveFormat& f, qint64 dataBytes, bool audible)
{
    const int blockAlign = f.channels * f.bits / 8;
    QByteArray wav("RIFF");
    // The size fields hold 32 bits, so a larger length is capped instead of wrapping to a small
    // one.
    appendLittle(wav, quint32(std::min<qint64>(36 + dataBytes, 0xffffffff)), 4);
    wav.append("WAVEfmt ");
    appendLittle(wav, 16, 4);
    appendLittle(wav, quint32(f.encoding), 2);
    appendLittle(wav, quint32(f.channels), 2);
    appendLittle(wav, quint32(f.rate), 4);
    appendLittle(wav, quint32(f.rate * blockAlign), 4);
    appendLittle(wav, quint32(blockAlign), 2);
    appendLittle(wav, quint32(f.bits), 2);
    wav.append("data");
    appendLittle(wav, quint32(std::min<qint64>(dataBytes, 0xffffffff)), 4);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size())
        throw std::runtime_error("cannot write test file " + path.toStdString());
    if (!audible) {
        if (!file.resize(wav.size() + dataBytes))
            throw std::runtime_error("cannot extend test file " + path.toStdString());
        return;
    }
    // A square wave of 100 Hz or the nearest the rate allows, each sample at full scale.
    const int bytes = f.bits / 8;
    // Frames in half a wave: 5 at 1000 Hz, 40 at 8000 Hz. The minimum of 1 keeps rates below 200
    // from dividing by zero further down.
    const qint64 half = std::max(1, f.rate / 200);
    QByteArray block;
    // Goes out in blocks of about 1 MiB, so memory stays bounded. Each block resumes at frame done
    // / blockAlign, which carries the wave over the seam unbroken.
    for (qint64 done = 0; done < dataBytes; done += block.size()) {
        block.clear();
        for (qint64 i = done / blockAlign; block.size() < (1 << 20) && done + block.size() < dataBytes; ++i)
            for (int c = 0; c < f.channels; ++c) {
                const bool high = (i / half) % 2;
                // 8-bit WAV samples are unsigned around 128, so these lie 96 above and below it.
                // Wider ones are signed, and 24000 is shifted up to fill the top bytes, by 8 bits
                // for 24-bit samples.
                if (bytes == 1)
                    block.append(char(high ? 0xe0 : 0x20));
                else
                    appendLittle(block, quint32(high ? 24000 : -24000) << (8 * (bytes - 2)), bytes);
            }
        if (file.write(block) != block.size())
            throw std::runtime_error("cannot write test file " + path.toStdString());
    }
}

QString useDiskAudio(const QString& dir)
{
    const QString path = dir + QStringLiteral("/sdlaudio.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    // setenv copies the string, so the temporary from encodeName need not outlive the call.
    setenv("SDL_DISKAUDIOFILE", QFile::encodeName(path).constData(), 1);
    return path;
}

std::vector<std::int16_t> readDiskAudio(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    // Counts single samples, two per stereo frame. The division drops an odd last byte, as may be
    // met while the driver is still writing.
    std::vector<std::int16_t> samples(std::size_t(data.size()) / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = qFromLittleEndian<qint16>(data.constData() + 2 * i);
    return samples;
}

int peak(const std::vector<std::int16_t>& samples, std::size_t from)
{
    int highest = 0;
    // Widened to int first, since the magnitude of -32768 doesn't fit 16 bits. A `from` at or past
    // the end gives 0.
    for (std::size_t i = from; i < samples.size(); ++i)
        highest = std::max(highest, std::abs(int(samples[i])));
    return highest;
}

}
