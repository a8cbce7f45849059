// The sound effects are 16-bit PCM WAV files of the intended length that are not silent.

#include "AssetFiles.h"

#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// Samples of all channels are interleaved, so their number is frames times channels.
struct Wave {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<qint16> samples;
};

// Walks the RIFF chunks; nullopt when the file is not a PCM WAV.
std::optional<Wave> decode(const QByteArray& bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    // The RIFF size field counts everything after its own first 8 bytes. A file cut short
    // disagrees with it and is refused here.
    if (qFromLittleEndian<quint32>(bytes.constData() + 4) != quint32(bytes.size() - 8))
        return std::nullopt;
    Wave w;
    bool haveFormat = false, haveData = false;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        const char* body = bytes.constData() + at + 8;
        // A chunk that claims to reach past the end is refused before its body is read.
        if (at + 8 + qsizetype(size) > bytes.size())
            return std::nullopt;
        if (id == "fmt ") {
            // Format tag 1 is plain PCM, and its description takes at least 16 bytes.
            if (size < 16 || qFromLittleEndian<quint16>(body) != 1)
                return std::nullopt;
            w.channels = qFromLittleEndian<quint16>(body + 2);
            w.rate = int(qFromLittleEndian<quint32>(body + 4));
            w.bits = qFromLittleEndian<quint16>(body + 14);
            // Data counts only after a format chunk that says 16 bits; otherwise haveData stays
            // false and the result is nullopt.
            haveFormat = true;
        } else if (id == "data" && haveFormat && w.bits == 16) {
            // The condition i + 1 < size leaves out an odd last byte: size 5 gives two samples.
            for (quint32 i = 0; i + 1 < size; i += 2)
                w.samples.push_back(qFromLittleEndian<qint16>(body + i));
            haveData = true;
        }
        // Chunks are padded to an even length that the size field omits: size 5 moves on by 8 + 5
        // + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    if (!haveFormat || !haveData)
        return std::nullopt;
    return w;
}

struct Effect {
    const char* name;
    double shortest;
    double longest;
};

} // namespace

TEST(Sounds, DecodeAsPcmOfTheIntendedLength)
{
    const Effect effects[] = {{"WAVE01.wav", 0.15, 0.3}, {"WAVE02.wav", 0.5, 3.0}, {"Wave04.wav", 1.0, 2.0}};
    for (const Effect& e : effects) {
        const auto wave = decode(readData(QString::fromLatin1(e.name)));
        ASSERT_TRUE(wave) << e.name;
        EXPECT_EQ(wave->bits, 16) << e.name;
        ASSERT_GT(wave->rate, 0) << e.name;
        ASSERT_GT(wave->channels, 0) << e.name;
        // For example 17640 samples in 2 channels at 44100 Hz make 0.2 s. The assertions above
        // rule out a division by zero.
        const double seconds = double(wave->samples.size()) / wave->channels / wave->rate;
        EXPECT_GE(seconds, e.shortest) << e.name;
        EXPECT_LE(seconds, e.longest) << e.name;
        int peak = 0;
        for (qint16 s : wave->samples)
            peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 8000) << e.name;
        // A last sample far from zero makes the output jump to silence, which is heard as a click.
        EXPECT_LT(std::abs(int(wave->samples.back())), 2000) << e.name << " ends with a click";
    }
}

TEST(Sounds, DecoderRejectsATruncatedFile)
{
    const QByteArray whole = readData(QStringLiteral("WAVE01.wav"));
    // The whole file must pass first, so that the refusal below can only come from the cut.
    EXPECT_TRUE(decode(whole));
    EXPECT_FALSE(decode(whole.left(whole.size() / 2)));
}
