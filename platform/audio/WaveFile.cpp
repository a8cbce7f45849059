/*
 * Works out what a WAV file will cost the mixer before the mixer sees it, and refuses files that
 * are malformed, undecodable or too large. The chunk table is walked up to the sample data, the
 * format found on the way is matched to an SDL sample format, and SDL's conversion plan gives the
 * buffer sizes. The open descriptor then travels with the computed cost, so the file that was
 * checked is the one that gets played. Reads name their offset and leave the descriptor's own
 * position alone.
 */
#include "platform/audio/WaveFile.h"

#include "platform/audio/AudioOutput.h"
#include "platform/core/AppError.h"
#include "platform/core/DefaultData.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <SDL.h>

#include <algorithm>
#include <array>
#include <unistd.h>

namespace platform {
namespace {

// The encodings SDL's WAV loader decodes.
enum Encoding : quint16 { Pcm = 1, MsAdpcm = 2, Float = 3, ALaw = 6, MuLaw = 7, ImaAdpcm = 0x11, Extensible = 0xfffe };

// A file of more chunks than this before its samples is no sound file.
constexpr int kMaxChunks = 1000;

QString notAWave(const QString& path)
{
    return QCoreApplication::translate("WaveFile", "\"%1\" は正しいWAVファイルではありません。").arg(path);
}

// Least significant byte first, hence the loop from the end: 10 27 gives 0x2710 = 10000.
quint32 little(const char* at, int bytes)
{
    quint32 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | quint8(at[i]);
    return value;
}

// `count` bytes at `offset`, or fewer at the end of the file.
QByteArray readAt(RegularFile& file, std::int64_t offset, int count)
{
    QByteArray bytes(count, '\0');
    // A failed read ends up as an empty array, so callers need only test the size.
    const ssize_t got = ::pread(file.fd(), bytes.data(), std::size_t(count), off_t(offset));
    bytes.resize(got < 0 ? 0 : qsizetype(got));
    return bytes;
}

// Filled from the \"fmt \" chunk; should several precede the data, the last one counts.
struct Format {
    quint16 encoding = 0;
    int channels = 0;
    std::int64_t rate = 0;
    int bits = 0;
};

// The sample format SDL decodes the file to, or 0 for what it cannot decode.
SDL_AudioFormat decodedFormat(const Format& f)
{
    switch (f.encoding) {
    case Pcm:
        // 24-bit samples widen to 32 bits, so 3000 bytes of mono decode to 4000.
        return f.bits == 8 ? AUDIO_U8 : f.bits == 16 ? AUDIO_S16LSB : f.bits == 24 || f.bits == 32 ? AUDIO_S32LSB : 0;
    case Float:
        return f.bits == 32 ? AUDIO_F32LSB : 0;
    case ALaw:
    case MuLaw:
    case MsAdpcm:
    case ImaAdpcm:
        return AUDIO_S16LSB;
    default:
        return 0;
    }
}

// Samples of one channel that `dataBytes` of the file hold, at most.
std::int64_t frames(const Format& f, std::int64_t dataBytes)
{
    // Divides by the channel count and, for Pcm and Float, by the bytes in a sample. Both must
    // have been checked as nonzero before the call: waveCost tests the channels and turns away
    // formats that decodedFormat answers with 0.
    switch (f.encoding) {
    case MsAdpcm:
    case ImaAdpcm:
        return dataBytes * 2 / f.channels;  // four bits a sample
    case ALaw:
    case MuLaw:
        return dataBytes / f.channels;
    default:
        return dataBytes / (std::int64_t(f.channels) * ((f.bits + 7) / 8));
    }
}

} // namespace

WaveCost waveCost(RegularFile& file, const QString& path)
{
    const QByteArray riff = readAt(file, 0, 12);
    if (riff.size() < 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        throw AppError(notAWave(path));
    Format format;
    bool haveFormat = false;
    std::int64_t dataBytes = -1;
    std::int64_t dataLengthAt = 0;
    std::int64_t at = 12;
    // The walk ends at the first data chunk, so a format that comes only after the samples is not
    // found and the file is refused.
    for (int chunk = 0; chunk < kMaxChunks && dataBytes < 0 && at + 8 <= file.size(); ++chunk) {
        const QByteArray head = readAt(file, at, 8);
        if (head.size() < 8)
            break;
        const std::int64_t size = little(head.constData() + 4, 4);
        const QByteArray id = head.left(4);
        if (id == "fmt ") {
            // The size comes from the file and may be huge; the fields used here all lie within
            // the first 26 bytes.
            const QByteArray fmt = readAt(file, at + 8, int(std::min<std::int64_t>(size, 40)));
            if (fmt.size() < 16)
                throw AppError(notAWave(path));
            format.encoding = quint16(little(fmt.constData(), 2));
            format.channels = int(little(fmt.constData() + 2, 2));
            format.rate = little(fmt.constData() + 4, 4);
            format.bits = int(little(fmt.constData() + 14, 2));
            // Too short a chunk leaves Extensible in place, which decodedFormat rejects.
            if (format.encoding == Extensible && fmt.size() >= 26)
                format.encoding = quint16(little(fmt.constData() + 24, 2));  // the sub-format's first two bytes
            haveFormat = true;
        } else if (id == "data") {
            // A header may claim more than the file holds; only what is there is decoded.
            dataBytes = std::min(size, file.size() - (at + 8));
            dataLengthAt = at + 4;
        }
        // Chunks start at even offsets: one of 5 bytes takes 8 + 5 + 1 = 14. The 64-bit position
        // cannot wrap on a 32-bit size.
        at += 8 + size + (size & 1);
    }
    if (!haveFormat || dataBytes < 0 || format.channels < 1 || format.channels > 8 || format.rate < 1)
        throw AppError(notAWave(path));
    const SDL_AudioFormat decoded = decodedFormat(format);
    SDL_AudioCVT conversion{};
    // Negative means unplayable, 0 that the samples already have the output's format, positive
    // that they must be converted. The rate is compared first because SDL takes it as an int.
    const int converts = decoded == 0 || format.rate > INT32_MAX
        ? -1
        : SDL_BuildAudioCVT(&conversion, decoded, Uint8(format.channels), int(format.rate), AUDIO_S16SYS,
                            AudioOutput::kChannels, AudioOutput::kSampleRate);
    if (converts < 0)
        throw AppError(
            QCoreApplication::translate("WaveFile", "WAVファイル \"%1\" の符号化方式には対応していません。").arg(path));
    WaveCost cost;
    cost.decodedBytes = frames(format, dataBytes) * format.channels * SDL_AUDIO_BITSIZE(decoded) / 8;
    // A compressed file's data is held while it is decoded.
    const std::int64_t compressed = format.encoding == Pcm || format.encoding == Float ? 0 : dataBytes;
    // 1000 bytes of mono MuLaw decode to 2000; with a `len_mult` of 2 the sum is 1000 + 2000 +
    // 4000 = 7000.
    cost.mixerBytes = compressed + cost.decodedBytes + (converts ? cost.decodedBytes * conversion.len_mult : 0);
    cost.outputBytes = converts ? std::int64_t(double(cost.decodedBytes) * conversion.len_ratio) : cost.decodedBytes;
    cost.dataLengthAt = dataLengthAt;
    // Fits, as it is never more than the 32-bit size read from the chunk.
    cost.dataLength = quint32(dataBytes);
    return cost;
}

WaveFile openWave(const QString& path)
{
    RegularFile file = openRegularFile(path);
    const WaveCost cost = waveCost(file, path);
    const std::int64_t bytes = std::max(cost.mixerBytes, cost.outputBytes);
    if (bytes > kMaxWaveBytes) {
        constexpr double kMb = 1024.0 * 1024.0;
        throw AppError(QCoreApplication::translate(
                           "WaveFile", "WAVファイル \"%1\" は長すぎます（鳴らすには %2 MB 要りますが、%3 MB までです）。")
                           .arg(path, QString::number(double(bytes) / kMb, 'f', 1),
                                QString::number(double(kMaxWaveBytes) / kMb, 'f', 0)));
    }
    // The descriptor's ownership moves to the caller; on the throwing paths above, `file` closes
    // it.
    return {std::move(file), cost};
}

void refuseUnplayableWave(const QString& path)
{
    // The result is dropped at once, which closes the file again.
    if (QFileInfo::exists(readablePath(path)))
        openWave(path);
}

} // namespace platform
