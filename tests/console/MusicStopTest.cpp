/*
 * Plays music from the console's music page and checks what each way of stopping does to the
 * players and to the CD drive. The fixture hands the console a drive that behaves like the real
 * one but appends each command to a list shared with the test. The play helpers empty that list
 * once playback runs, so what a test finds there came after the start. Disc tests expect a single
 * stop and an open drive; MIDI tests expect an empty list and a closed player.
 */
#include "tests/console/ConsoleFixture.h"

#include "console/Door.h"
#include "platform/widgets/Timer.h"
#include "tests/audio/Fixtures.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <functional>

using platform::MediaMode;

namespace {

// A real drive on a disc image that writes down every command the console gives it.
class RecordingCd : public platform::CdDevice {
public:
    // The list is borrowed, not copied, so it has to outlive the drive.
    explicit RecordingCd(QStringList& commands) : commands_(commands) {}
    bool open() override
    {
        // Noted before forwarding, so the list keeps the order of the calls and holds a command
        // even when the drive then fails it.
        note("open");
        return CdDevice::open();
    }
    bool mediaPresent() override
    {
        note("mediaPresent");
        return CdDevice::mediaPresent();
    }
    int trackCount() override
    {
        note("trackCount");
        return CdDevice::trackCount();
    }
    void close() override
    {
        note("close");
        CdDevice::close();
    }
    void play() override
    {
        note("play");
        CdDevice::play();
    }
    void stop() override
    {
        note("stop");
        CdDevice::stop();
    }
    void previous() override
    {
        note("previous");
        CdDevice::previous();
    }
    void next() override
    {
        note("next");
        CdDevice::next();
    }

private:
    void note(const char* command) { commands_ << QString::fromLatin1(command); }
    QStringList& commands_;
};

// A checked disc in the drive; the music page open.
class MusicStopTest : public ConsoleTest {
protected:
    std::unique_ptr<platform::CdDevice> cdDrive() override { return std::make_unique<RecordingCd>(commands); }

    void SetUp() override
    {
        ConsoleTest::SetUp();
        // Three tracks, which is where the "3" asserted below comes from. The image has to be the
        // default drive before the disc check is clicked.
        cue = fixtures::writeDiscImage(dir.path(), {150, 120, 100});
        platform::CdDevice::setDefaultDrive(cue);
        console->N_ButTab3Click();
        console->N_PopBgm1Click();
        console->N_ButCDCheck1Click();
        // A fatal failure in SetUp keeps the test body from running, so no test starts with an
        // unchecked disc.
        ASSERT_EQ(console->N_StrCheck1, QStringLiteral("3"));
    }

    void TearDown() override
    {
        // The default drive is a static setting and would otherwise carry over into the next test.
        platform::CdDevice::setDefaultDrive(QString());
        ConsoleTest::TearDown();
    }

    void playCd()
    {
        console->N_SpeBgm1Click();
        ASSERT_EQ(console->cdMonitor().mode(), MediaMode::Playing);
        commands.clear();
    }

    // The number of notes sets how long the piece lasts: the test of a finished piece passes 2,
    // the others keep 16 so that it is still playing when they stop it.
    void playMidi(int notes = 16)
    {
        console->N_PopBgm2Click();
        console->N_EdiBgm1->setText(writeMidi("song.mid", notes));
        console->N_SpeBgm1Click();
        ASSERT_EQ(console->N_MedPlayer1.mode(), MediaMode::Playing);
        commands.clear();
    }

    QStringList commands;
    QString cue;
};

// The console is passed in because the table is built before a fixture has made one.
struct StopWay {
    const char* name;
    std::function<void(TN_FrmSystem1*)> stop;
};

const StopWay kStopWays[] = {
    {"stop button", [](TN_FrmSystem1* c) { QTest::mouseClick(c->N_SpeBgm3, Qt::LeftButton); }},
    {"pop-up stop item", [](TN_FrmSystem1* c) { c->N_PopBgm4->trigger(); }},
    {"dropped text file", [](TN_FrmSystem1* c) { c->WMDropFiles({QStringLiteral("notes.txt")}); }},
};

TEST_F(MusicStopTest, EveryWayOfStoppingTheDiscGivesItOneStopAndKeepsItChecked)
{
    for (const StopWay& way : kStopWays) {
        SCOPED_TRACE(way.name);
        console->N_PopBgm1Click();
        playCd();
        way.stop(console);
        // Compares the whole list, so a second stop or an added close fails as well as a missing
        // stop.
        EXPECT_EQ(commands, QStringList{QStringLiteral("stop")});
        EXPECT_EQ(console->N_FlgBgmPlay2, 0);
        EXPECT_EQ(console->cdMonitor().mode(), MediaMode::Stopped);
        EXPECT_TRUE(console->cdMonitor().isOpen());
        EXPECT_EQ(console->N_StaBgm1->text(), QString());
        EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(MusicStopTest, EveryWayOfStoppingMidiClosesItAndLeavesTheDiscAlone)
{
    std::vector<StopWay> ways(std::begin(kStopWays), std::end(kStopWays));
    // Kept out of the shared table, so only the MIDI test runs it. It ignores the console it is
    // given, as console::stopMusic takes none.
    ways.push_back({"the game's stop", [](TN_FrmSystem1*) { console::stopMusic(); }});
    for (const StopWay& way : ways) {
        SCOPED_TRACE(way.name);
        playMidi();
        way.stop(console);
        EXPECT_TRUE(commands.isEmpty()) << commands.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(console->N_FlgBgmPlay1, 0);
        EXPECT_EQ(console->N_MedPlayer1.mode(), MediaMode::NotReady);
        EXPECT_TRUE(console->cdMonitor().isOpen());
        EXPECT_EQ(console->N_StaBgm1->text(), QString());
        EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(MusicStopTest, AnEndedPieceWithoutRepeatStopsTheSameWay)
{
    playMidi(2);
    console->N_ChePlay1->setChecked(false);
    ASSERT_TRUE(waitForMidiEnd());
    // Waiting only lets the piece run out; the idle handler is called by hand so that the console
    // deals with the end.
    console->AppIdle();
    EXPECT_TRUE(commands.isEmpty()) << commands.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(console->N_FlgBgmPlay1, 0);
    EXPECT_EQ(console->N_MedPlayer1.mode(), MediaMode::NotReady);
    EXPECT_EQ(console->N_StaBgm1->text(), QString());
}

TEST_F(MusicStopTest, EveryHandlerReachesTheDriveThroughTheMonitor)
{
    commands.clear();
    console->N_SpeBgm5Click();  // next: track 2
    console->N_SpeBgm1Click();
    console->N_TimCheck1Timer();
    console->N_ComBgm1->setCurrentIndex(0);
    console->N_ComBgm1Change();
    console->N_SpeBgm3Click();
    // Deleting the image takes the disc out of the drive, so the next timer check finds no medium,
    // closes the drive and ends with its timer off.
    QFile::remove(cue);
    console->N_TimCheck1Timer();
    EXPECT_EQ(commands, (QStringList{"next", "mediaPresent", "play", "mediaPresent", "previous", "stop",
                                     "mediaPresent", "close"}));
    EXPECT_EQ(console->N_IntTrack1, 2);
    EXPECT_FALSE(console->cdMonitor().isOpen());
    EXPECT_FALSE(console->N_TimCheck1->enabled());
}

}
