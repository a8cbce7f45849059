#include "platform/audio/MidiDevice.h"
#include "platform/audio/SoundEffects.h"
#include "platform/audio/WaveFile.h"
#include "platform/core/AppError.h"
#include "tests/audio/Fixtures.h"
#include "tests/support/MemoryLimit.h"
#include "tests/support/Poll.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

extern QString diskAudioPath;

namespace {

QStringList warnings;

void recordWarning(QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; }

// Plays an effect with the memory it may take above the present bounded, and
// tells what it warned of.
QStringList warningsOfPlaying(const QString& path)
{
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    {
        MemoryLimit limit(64LL * 1024 * 1024);
        platform::soundEffects().playAsync(path);
    }
    qInstallMessageHandler(previous);
    return warnings;
}

// Whether the output carries sound at or above `level` within two seconds.
bool heardAfter(std::size_t before, int level)
{
    return pollUntil([&] { return fixtures::peak(fixtures::readDiskAudio(diskAudioPath), before) >= level; }, 2000, 50);
}

// Effects at the low rates whose conversion to the output's 44.1 kHz stereo
// multiplies their size: short ones play, long ones are silent with one line
// on the error output, whatever their length does to the mixer's sizes.
TEST(SoundBounds, LongLowRateEffectsAreSilentAndShortOnesPlay)
{
    const struct {
        const char* name;
        fixtures::WaveFormat format;
        qint64 dataBytes;
        bool plays;
    } cases[] = {
        {"1 kHz, 2 s", {1000, 1, 8}, 2000, true},
        {"8 kHz, 10 s", {8000, 1, 8}, 80000, true},
        {"8 kHz, 12 MB: 264 MB played", {8000, 1, 8}, 12LL << 20, false},
        {"8 kHz, 90 MB: wraps the mixer's sizes", {8000, 1, 8}, 90LL << 20, false},
        {"1 kHz, 8 MB: 1.4 GB played", {1000, 1, 8}, 8LL << 20, false},
        {"1 kHz, 12 MB: wraps the mixer's sizes", {1000, 1, 8}, 12LL << 20, false},
        {"96 kHz float, 8 channels, 40 MB", {96000, 8, 32, 3}, 40LL << 20, false},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString wav = dir.filePath(QStringLiteral("WAVE01.wav"));
        fixtures::writeWave(wav, c.format, c.dataBytes, c.plays);
        QThread::msleep(100);  // what played before has passed the output
        const std::size_t before = fixtures::readDiskAudio(diskAudioPath).size();
        const QStringList told = warningsOfPlaying(wav);
        if (c.plays) {
            EXPECT_TRUE(told.isEmpty()) << c.name << ": " << told.join('\n').toStdString();
            EXPECT_TRUE(heardAfter(before, 10000)) << c.name;
        } else {
            ASSERT_EQ(told.size(), 1) << c.name;
            EXPECT_TRUE(told.first().contains(wav)) << told.first().toStdString();
            EXPECT_TRUE(told.first().contains(QStringLiteral("長すぎます"))) << told.first().toStdString();
        }
    }
}

// The header's length is not taken on trust: only what the file holds counts.
TEST(SoundBounds, AHeaderClaimingMoreThanTheFileHoldsPlaysWhatIsThere)
{
    QTemporaryDir dir;
    QByteArray wav = fixtures::wavFile(22050, 12000);
    for (int i = 40; i < 44; ++i)
        wav[i] = char(0xff);  // the data chunk claims four gigabytes
    const QString path = dir.filePath(QStringLiteral("WAVE02.wav"));
    fixtures::writeFile(path, wav);
    platform::RegularFile opened = platform::openRegularFile(path);
    EXPECT_EQ(platform::waveCost(opened, path).outputBytes, 22050 * 4);
    QThread::msleep(100);  // what played before has passed the output
    const std::size_t before = fixtures::readDiskAudio(diskAudioPath).size();
    const QStringList told = warningsOfPlaying(path);
    EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    EXPECT_TRUE(heardAfter(before, 12000));
}

// A dropped sound is refused by name with the reason; what is no WAV file too.
TEST(SoundBounds, UnplayableWavesAreRefusedByName)
{
    QTemporaryDir dir;
    const QString longWave = dir.filePath(QStringLiteral("long.wav"));
    fixtures::writeWave(longWave, {8000, 1, 8}, 12LL << 20, false);
    const QString notWave = dir.filePath(QStringLiteral("notes.wav"));
    fixtures::writeFile(notWave, "RIFF....AVI LIST");
    const QString mp3 = dir.filePath(QStringLiteral("song.wav"));
    fixtures::writeWave(mp3, {44100, 2, 16, 0x55}, 4000);
    for (const QString& path : {longWave, notWave, mp3}) {
        try {
            platform::refuseUnplayableWave(path);
            ADD_FAILURE() << "accepted " << path.toStdString();
        } catch (const platform::AppError& e) {
            EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
        }
    }
    EXPECT_NO_THROW(platform::refuseUnplayableWave(dir.filePath(QStringLiteral("missing.wav"))));
    const QString effect = dir.filePath(QStringLiteral("effect.wav"));
    fixtures::writeWave(effect, {22050, 1, 16}, 44100);
    EXPECT_NO_THROW(platform::refuseUnplayableWave(effect));
}

// A piece that is small as a file but parses into millions of events is
// refused when it is opened, before the synthesizer's player holds them.
TEST(SoundBounds, AMidiFileThatParsesTooLargeIsRefusedByName)
{
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("dense.mid"));
    fixtures::writeFile(big, fixtures::midiFile(400000, 1));
    EXPECT_LT(QFile(big).size(), 4 << 20);
    platform::MidiDevice midi;
    try {
        midi.open(big);
        midi.play();
        ADD_FAILURE() << "opened";
    } catch (const platform::AppError& e) {
        EXPECT_TRUE(e.message().contains(big)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("大きすぎます"))) << e.message().toStdString();
    }
    EXPECT_FALSE(midi.isOpen());
    const QString piece = dir.filePath(QStringLiteral("piece.mid"));
    fixtures::writeFile(piece, fixtures::midiFile(20000, 1));
    midi.open(piece);
    EXPECT_TRUE(midi.isOpen());
}

} // namespace
