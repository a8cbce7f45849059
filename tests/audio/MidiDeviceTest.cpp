#include "platform/audio/MidiDevice.h"
#include "platform/core/AppError.h"
#include "tests/audio/Fixtures.h"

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

    QTemporaryDir dir_;
};

void waitMs(int ms) { QThread::msleep(ms); }

TEST_F(MidiDeviceTest, PlaysAudibleSamplesThroughTheOutput)
{
    MidiDevice midi;
    midi.open(write("song.mid", fixtures::midiFile(8)));
    const std::size_t before = fixtures::readDiskAudio(diskAudioPath).size();
    midi.play();
    waitMs(700);
    EXPECT_EQ(midi.mode(), MediaMode::Playing);
    EXPECT_GT(fixtures::peak(fixtures::readDiskAudio(diskAudioPath), before), 1000);
}

TEST_F(MidiDeviceTest, PauseKeepsThePositionAndResumeGoesOnFromIt)
{
    MidiDevice midi;
    midi.open(write("song.mid", fixtures::midiFile(16)));
    midi.play();
    waitMs(500);
    midi.pause();
    EXPECT_EQ(midi.mode(), MediaMode::Paused);
    const int paused = midi.position();
    EXPECT_GT(paused, 0);
    waitMs(300);
    EXPECT_EQ(midi.position(), paused);
    midi.resume();
    EXPECT_EQ(midi.mode(), MediaMode::Playing);
    waitMs(300);
    EXPECT_GT(midi.position(), paused);
}

TEST_F(MidiDeviceTest, StopKeepsThePositionAndPlayContinues)
{
    MidiDevice midi;
    midi.open(write("song.mid", fixtures::midiFile(16)));
    midi.play();
    waitMs(400);
    midi.stop();
    EXPECT_EQ(midi.mode(), MediaMode::Stopped);
    const int stopped = midi.position();
    midi.play();
    waitMs(200);
    EXPECT_GT(midi.position(), stopped);
}

TEST_F(MidiDeviceTest, EndsPromptlyAtTheLastTickAndPlaysAgainFromTheStart)
{
    MidiDevice midi;
    midi.open(write("short.mid", fixtures::midiFile(2)));  // half a second
    midi.play();
    int waited = 0;
    while (midi.mode() == MediaMode::Playing && waited < 6000) {
        waitMs(20);
        waited += 20;
    }
    // FluidSynth itself reports the end about three seconds late.
    EXPECT_EQ(midi.mode(), MediaMode::Stopped);
    EXPECT_LT(waited, 2500);
    EXPECT_GE(midi.position(), midi.length());

    midi.play();
    waitMs(100);
    EXPECT_EQ(midi.mode(), MediaMode::Playing);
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
    midi.play();
    EXPECT_EQ(midi.mode(), MediaMode::NotReady);
}

TEST_F(MidiDeviceTest, RefusesMissingAndBrokenFilesNamingThem)
{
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
    waitMs(200);
    midi.open(write("b.mid", fixtures::midiFile(4)));
    EXPECT_EQ(midi.fileName(), dir_.filePath("b.mid"));
    EXPECT_EQ(midi.mode(), MediaMode::Stopped);
    EXPECT_EQ(midi.position(), 0);
}

}
