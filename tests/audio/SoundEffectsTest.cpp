/*
 * Checks the two ways to play an effect: playAsync returns while the sound is still to be heard,
 * playSync holds the caller until it has ended. A missing file is passed over silently by both.
 */
#include "platform/audio/SoundEffects.h"
#include "tests/audio/Fixtures.h"
#include "tests/support/Poll.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

extern QString diskAudioPath;

namespace {

TEST(SoundEffects, AsyncEffectReturnsAtOnceAndIsHeard)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath("beep.wav");
    fixtures::writeFile(wav, fixtures::wavFile(44100, 12000));
    platform::soundEffects().playAsync(dir.filePath("missing.wav"));  // silent, no error
    const std::size_t before = fixtures::readDiskAudio(diskAudioPath).size();
    QElapsedTimer clock;
    clock.start();
    platform::soundEffects().playAsync(wav);
    // The sound lasts a full second, so returning within half of that shows the call didn't wait
    // for it.
    EXPECT_LT(clock.elapsed(), 500);
    pollUntil([&] { return fixtures::peak(fixtures::readDiskAudio(diskAudioPath), before) == 12000; }, 3000, 50);
    EXPECT_EQ(fixtures::peak(fixtures::readDiskAudio(diskAudioPath), before), 12000);
}

TEST(SoundEffects, SyncEffectReturnsWhenTheSoundHasEnded)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath("drop.wav");
    fixtures::writeFile(wav, fixtures::wavFile(22050, 9000));  // half a second
    QElapsedTimer clock;
    clock.start();
    platform::soundEffects().playSync(wav);
    // 22050 frames last 500 ms; the margin of 100 allows for the tail still in the output's
    // buffer.
    EXPECT_GE(clock.elapsed(), 400);
    clock.restart();
    platform::soundEffects().playSync(dir.filePath("missing.wav"));
    EXPECT_LT(clock.elapsed(), 100);
}

}
