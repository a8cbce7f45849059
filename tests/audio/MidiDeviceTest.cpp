/*
 * Drives a real MidiDevice through opening, playing, pausing, stopping and closing, with pieces
 * generated by fixtures::midiFile. Playback runs on its own while the tests poll its mode and
 * position, or the samples reaching the shared disk audio file. Each test writes its pieces into
 * the fixture's temporary folder and makes its own device.
 */
#include "platform/audio/MidiDevice.h"
#include "platform/core/AppError.h"
#include "tests/audio/Fixtures.h"
#include "tests/support/Poll.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

extern QString diskAudioPath;

using platform::MediaMode;
using platform::MidiDevice;

namespace {

class MidiDeviceTest : public testing::Test {
protected:
    QString write(const QString& name, const QByteArray& data)
    {
        const QString path = dir_.filePath(name);
        fixtures::writeFile(path, data);
        return path;
    }

    // The fixture outlives the test body, so the device declared there is gone before this folder
    // and its files are removed.
    QTemporaryDir dir_;
};


TEST_F(MidiDeviceTest, PlaysAudibleSamplesThroughTheOutput)
{
    MidiDevice midi;
    midi.open(write("song.mid", fixtures::midiFile(8)));
    // The output file also holds what earlier tests played. Its length before play() marks where
    // this test's sound can begin.
    const std::size_t before = fixtures::readDiskAudio(diskAudioPath).size();
    midi.play();
    EXPECT_TRUE(pollUntil([&] { return fixtures::peak(fixtures::readDiskAudio(diskAudioPath), before) > 1000; }, 3000, 50));
    EXPECT_EQ(midi.mode(), MediaMode::Playing);
}

TEST_F(MidiDeviceTest, PauseKeepsThePositionAndResumeGoesOnFromIt)
{
    MidiDevice midi;
    // Sixteen notes of a quarter second make four seconds, enough that the piece is still running
    // after the first poll.
    midi.open(write("song.mid", fixtures::midiFile(16)));
    midi.play();
    ASSERT_TRUE(pollUntil([&] { return midi.position() > 0; }, 3000));
    midi.pause();
    EXPECT_EQ(midi.mode(), MediaMode::Paused);
    // Read after pause(), because the position may have moved on since the poll saw it above 0.
    const int paused = midi.position();
    EXPECT_GT(paused, 0);
    QThread::msleep(300);  // a position that stands can only be seen by watching it a while
    EXPECT_EQ(midi.position(), paused);
    midi.resume();
    EXPECT_EQ(midi.mode(), MediaMode::Playing);
    EXPECT_TRUE(pollUntil([&] { return midi.position() > paused; }, 3000));
}

TEST_F(MidiDeviceTest, StopKeepsThePositionAndPlayContinues)
{
    MidiDevice midi;
    midi.open(write("song.mid", fixtures::midiFile(16)));
    midi.play();
    ASSERT_TRUE(pollUntil([&] { return midi.position() > 0; }, 3000));
    midi.stop();
    EXPECT_EQ(midi.mode(), MediaMode::Stopped);
    const int stopped = midi.position();
    EXPECT_GT(stopped, 0);
    // Play after a stop has to do what resume does after a pause; only a position at the end, as
    // in the next test, sends it back to the start.
    midi.play();
    EXPECT_TRUE(pollUntil([&] { return midi.position() > stopped; }, 3000));
}

TEST_F(MidiDeviceTest, EndsPromptlyAtTheLastTickAndPlaysAgainFromTheStart)
{
    MidiDevice midi;
    midi.open(write("short.mid", fixtures::midiFile(2)));  // half a second
    midi.play();
    QElapsedTimer clock;
    clock.start();
    pollUntil([&] { return midi.mode() != MediaMode::Playing; }, 6000, 20);
    const qint64 waited = clock.elapsed();
    // FluidSynth itself reports the end about three seconds late.
    EXPECT_EQ(midi.mode(), MediaMode::Stopped);
    // Lies between the half second of music and the roughly three and a half at which the
    // synthesizer's own report would come, so waiting for that report fails here.
    EXPECT_LT(waited, 2500);
    EXPECT_GE(midi.position(), midi.length());

    midi.play();
    EXPECT_EQ(midi.mode(), MediaMode::Playing);
    EXPECT_TRUE(pollUntil([&] { return midi.position() > 0; }, 3000));
    // The poll returns soon after the first movement, so a replay from the start is still in the
    // first half, while one continued from the old position would be at the end.
    EXPECT_LT(midi.position(), midi.length() / 2);
}

TEST_F(MidiDeviceTest, ClosedDeviceIsNotReady)
{
    MidiDevice midi;
    EXPECT_EQ(midi.mode(), MediaMode::NotReady);
    midi.open(write("song.mid", fixtures::midiFile(4)));
    EXPECT_EQ(midi.mode(), MediaMode::Stopped);
    midi.close();
    EXPECT_EQ(midi.mode(), MediaMode::NotReady);
    // Playing a closed device is ignored: it neither throws nor changes the mode.
    midi.play();
    EXPECT_EQ(midi.mode(), MediaMode::NotReady);
}

TEST_F(MidiDeviceTest, RefusesMissingAndBrokenFilesNamingThem)
{
    // Cutting ten bytes removes the end-of-track event (4), the last note-off with its delta (5)
    // and the velocity of the last note-on. The header is intact, but the track ends mid-event and
    // short of its stated length.
    const QByteArray good = fixtures::midiFile(4);
    const struct {
        const char* name;
        QByteArray data;
        bool create;
    } cases[] = {
        {"missing.mid", {}, false},
        {"text.mid", "just some text, not music", true},
        {"truncated.mid", good.left(good.size() - 10), true},
        {"empty.mid", {}, true},
    };
    for (const auto& c : cases) {
        const QString path = dir_.filePath(QString::fromLatin1(c.name));
        if (c.create)
            fixtures::writeFile(path, c.data);
        // A new device for each case, so NotReady below shows that this failed open left nothing
        // behind.
        MidiDevice midi;
        try {
            midi.open(path);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const platform::AppError& e) {
            EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
        }
        EXPECT_EQ(midi.mode(), MediaMode::NotReady) << c.name;
    }
}

TEST_F(MidiDeviceTest, OpeningAnotherFileClosesTheFirst)
{
    MidiDevice midi;
    midi.open(write("a.mid", fixtures::midiFile(16)));
    midi.play();
    ASSERT_TRUE(pollUntil([&] { return midi.position() > 0; }, 3000));
    // Opened while the first piece still plays: the new one must come up stopped at 0 and not
    // inherit the playing state.
    midi.open(write("b.mid", fixtures::midiFile(4)));
    EXPECT_EQ(midi.fileName(), dir_.filePath("b.mid"));
    EXPECT_EQ(midi.mode(), MediaMode::Stopped);
    EXPECT_EQ(midi.position(), 0);
}

}
