/*
 * Exercises the console's CD controls against a disc image on disk. SetUp writes a three-track
 * image, makes it the default drive and selects the CD source; a test then usually runs the check,
 * which opens the device and starts the monitor timer. Most tests call click and timer handlers
 * directly, so the status changes at known moments, and compare widgets, flags and the device's
 * own state. Messages the user would see are gathered in shown().
 */
#include "tests/console/ConsoleFixture.h"

#include "platform/widgets/Timer.h"
#include "tests/audio/Fixtures.h"
#include "tests/support/Poll.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using platform::MediaMode;

namespace {

class CdMonitorTest : public ConsoleTest {
protected:
    void SetUp() override
    {
        // Has to come first: it provides the folder and the console used below.
        ConsoleTest::SetUp();
        // At 75 sectors a second the tracks last 2, 1.6 and about 1.33 seconds, short enough to
        // play to the end in a test.
        cue = fixtures::writeDiscImage(dir.path(), {150, 120, 100});
        platform::CdDevice::setDefaultDrive(cue);
        console->N_ButTab3Click();
        console->N_PopBgm1Click();  // the CD source
    }

    void TearDown() override
    {
        // The default drive is set on the class, not on the console, so it would otherwise carry
        // over into later tests.
        platform::CdDevice::setDefaultDrive(QString());
        ConsoleTest::TearDown();
    }

    QStringList tracks() const
    {
        QStringList items;
        for (int i = 0; i < console->N_ComBgm1->count(); ++i)
            items << console->N_ComBgm1->itemText(i);
        return items;
    }

    QString cue;
};

TEST_F(CdMonitorTest, CheckFindsTheDiscAndItsTracks)
{
    console->N_ButCDCheck1Click();
    console->N_ButCDCheck1Click();  // twice: still one entry per track
    EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(console->N_StrCheck1, QStringLiteral("3"));
    EXPECT_EQ(tracks(), (QStringList{"1", "2", "3"}));
    EXPECT_TRUE(console->N_TimCheck1->enabled());
    EXPECT_FALSE(console->N_ButCDCheck1->isVisibleTo(console));
    EXPECT_TRUE(console->N_PopBgm3->isEnabled());
    EXPECT_FALSE(console->N_PopBgm4->isEnabled());
    EXPECT_FALSE(console->N_PopBgm5->isEnabled());
    EXPECT_FALSE(console->N_PopBgm6->isEnabled());
    EXPECT_FALSE(console->N_ComBgm1->isEnabled());
}

TEST_F(CdMonitorTest, NoDriveGivesBothMessages)
{
    // Replaces the drive after the CD source was selected, so the check must go by the path in
    // force when it is clicked.
    platform::CdDevice::setDefaultDrive(dir.filePath("absent.cue"));
    console->N_ButCDCheck1Click();
    EXPECT_EQ(shown(), (QStringList{"warning: オーディオCDをオープンできませんでした", "warning: オーディオCDがありません"}));
    EXPECT_FALSE(console->cdMonitor().isOpen());
    EXPECT_FALSE(console->N_TimCheck1->enabled());
    EXPECT_TRUE(console->N_ButCDCheck1->isVisibleTo(console));
}

TEST_F(CdMonitorTest, SheetBeyondADiscShowsWhyAndCanBeCheckedAgain)
{
    // The start time is 8089880 * 60 * 75 = 36,404,460,000 sectors. Cut to 32 bits that would be
    // 2,044,721,632, still positive, so a test for negative values alone would let it through.
    fixtures::writeFile(cue, "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 8089880:00:00\n");
    QTest::mouseClick(console->N_ButCDCheck1, Qt::LeftButton);
    ASSERT_EQ(shown().size(), 1);
    EXPECT_TRUE(shown().first().startsWith(QStringLiteral("error: キューシート"))) << shown().first().toStdString();
    // An error leaving the handler must not leave a busy cursor behind.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(console->cdMonitor().isOpen());
    EXPECT_TRUE(console->N_ButCDCheck1->isVisibleTo(console));

    // Puts the good sheet back at the same path. The message count staying at 1 then shows that
    // the second check raised nothing new.
    fixtures::writeDiscImage(dir.path(), {150, 120, 100});
    QTest::mouseClick(console->N_ButCDCheck1, Qt::LeftButton);
    EXPECT_EQ(shown().size(), 1);
    EXPECT_EQ(console->N_StrCheck1, QStringLiteral("3"));
}

TEST_F(CdMonitorTest, MonitorShowsTrackAndTimeWhilePlaying)
{
    console->N_ButCDCheck1Click();
    // Stepping works on a stopped disc and sets where play begins.
    console->N_SpeBgm5Click();  // next: track 2
    console->N_SpeBgm1Click();
    EXPECT_EQ(console->N_FlgBgmPlay2, 1);
    EXPECT_EQ(console->cdMonitor().mode(), MediaMode::Playing);
    EXPECT_TRUE(console->N_TimCheck1->enabled());
    // A disc plays: it can be stopped, not paused.
    EXPECT_FALSE(console->N_SpeBgm1->isEnabled());
    EXPECT_FALSE(console->N_SpeBgm2->isEnabled());
    EXPECT_TRUE(console->N_SpeBgm3->isEnabled());
    EXPECT_FALSE(console->N_PopBgm5->isEnabled());
    console->N_TimCheck1Timer();
    EXPECT_EQ(console->N_StaBgm1->text(), QStringLiteral("<2>  0:00"));
    // Watches the device itself, since the status text changes only on a tick. Track 2 lasts 1.6
    // seconds, which leaves about 0.6 to read 0:01 and stop before track 3 begins.
    pollUntil([&] { return console->cdMonitor().position().seconds >= 1; }, 5000, 20);
    console->N_TimCheck1Timer();
    EXPECT_EQ(console->N_StaBgm1->text(), QStringLiteral("<2>  0:01"));
    EXPECT_EQ(console->N_IntTrack1, 2);

    // Stopped, the monitor keeps showing the stopped position.
    console->N_SpeBgm3Click();
    EXPECT_EQ(console->N_FlgBgmPlay2, 0);
    EXPECT_EQ(console->cdMonitor().mode(), MediaMode::Stopped);
    console->N_TimCheck1Timer();
    EXPECT_EQ(console->N_StaBgm1->text(), QStringLiteral("<2>  0:01"));
    EXPECT_TRUE(console->N_TimCheck1->enabled());
}

TEST_F(CdMonitorTest, EjectedDiscEmptiesTheStatusOnTheNextTick)
{
    console->N_ButCDCheck1Click();
    console->N_SpeBgm1Click();
    console->N_TimCheck1Timer();
    EXPECT_EQ(console->N_StaBgm1->text(), QStringLiteral("<1>  0:00"));
    // Removing the sheet stands for ejecting the disc. The device has it open by now, so the loss
    // has to be noticed on a tick.
    QFile::remove(cue);
    console->N_TimCheck1Timer();
    EXPECT_EQ(console->N_StaBgm1->text(), QString());
    EXPECT_FALSE(console->N_TimCheck1->enabled());
    EXPECT_FALSE(console->cdMonitor().isOpen());
    // The tick closes the device but leaves the play flag set; pressing stop is what clears it.
    EXPECT_EQ(console->N_FlgBgmPlay2, 1);

    // Stop then finds the device closed: the error, after the flag is cleared.
    console->N_SpeBgm3->setEnabled(true);
    // click() does nothing on a disabled button, hence the enabling. It also goes through the
    // button's signal, where a direct call to the handler would not.
    console->N_SpeBgm3->click();
    EXPECT_EQ(console->N_FlgBgmPlay2, 0);
    ASSERT_EQ(shown().size(), 1);
    EXPECT_TRUE(shown().first().startsWith(QStringLiteral("error: ")));
}

TEST_F(CdMonitorTest, PlayWithoutADiscWarnsAndClosesTheDevice)
{
    console->N_ButCDCheck1Click();
    QFile::remove(cue);
    // Stale text planted by hand, so that the empty status at the end proves the failed play
    // cleared it.
    console->N_StaBgm1->setText(QStringLiteral("<1>  0:00"));
    console->N_SpeBgm1Click();
    EXPECT_EQ(shown(), QStringList{"warning: オーディオCDがありません"});
    EXPECT_EQ(console->N_FlgBgmPlay2, 0);
    EXPECT_FALSE(console->cdMonitor().isOpen());
    EXPECT_FALSE(console->N_TimCheck1->enabled());
    EXPECT_EQ(console->N_StaBgm1->text(), QString());
}

TEST_F(CdMonitorTest, PreviousAndNextBeforeACheckReportTheClosedDevice)
{
    // SetUp selects the CD source but doesn't open the device, so each of these two clicks gives
    // an error of its own.
    console->N_SpeBgm5->click();
    console->N_SpeBgm4->click();
    ASSERT_EQ(shown().size(), 2);
    EXPECT_TRUE(shown().at(0).startsWith(QStringLiteral("error: ")));
}

TEST_F(CdMonitorTest, TrackButtonsStepThroughTheDisc)
{
    console->N_ButCDCheck1Click();
    // From track 1, two steps forward reach track 3 and one back gives track 2.
    console->N_SpeBgm5Click();
    console->N_SpeBgm5Click();
    EXPECT_EQ(console->cdMonitor().position().track, 3);
    console->N_SpeBgm4Click();
    EXPECT_EQ(console->cdMonitor().position().track, 2);
}

TEST_F(CdMonitorTest, ChoosingFromTheTrackListStepsToThatTrack)
{
    console->N_ButCDCheck1Click();
    console->N_TimCheck1Timer();  // the monitor has seen track 1
    // List indexes count from 0, so index 2 is track 3. The handler is called by hand after the
    // index is set.
    console->N_ComBgm1->setCurrentIndex(2);
    console->N_ComBgm1Change();
    EXPECT_EQ(console->cdMonitor().position().track, 3);
    // Lets the monitor see track 3 before the choice goes back to the first, so that the step is
    // made from the right track.
    console->N_TimCheck1Timer();
    console->N_ComBgm1->setCurrentIndex(0);
    console->N_ComBgm1Change();
    EXPECT_EQ(console->cdMonitor().position().track, 1);
}

TEST_F(CdMonitorTest, AutoRepeatStartsAnEndedDiscOver)
{
    console->N_ButCDCheck1Click();
    // Two steps lead to the last track, whose 100 sectors run out in about 1.33 seconds, well
    // inside the four-second poll.
    console->N_SpeBgm5Click();
    console->N_SpeBgm5Click();
    console->N_SpeBgm1Click();
    EXPECT_TRUE(console->N_TimIdle1->enabled());  // a disc's end is only seen by watching it
    pollUntil([&] { return console->cdMonitor().mode() != MediaMode::Playing; }, 4000, 50);
    // Must hold before going on: if the disc were still playing, the Playing check after AppIdle
    // would prove nothing.
    ASSERT_EQ(console->cdMonitor().mode(), MediaMode::Stopped);
    console->AppIdle();
    EXPECT_EQ(console->cdMonitor().mode(), MediaMode::Playing);
    EXPECT_EQ(console->cdMonitor().position().track, 1);
}

// Changing the source only halts the polling of the disc. The device stays open, unlike after an
// eject or a failed play, which close it.
TEST_F(CdMonitorTest, MidiSourceStopsTheMonitorButLeavesTheDeviceOpen)
{
    console->N_ButCDCheck1Click();
    console->N_PopBgm2Click();
    EXPECT_FALSE(console->N_TimCheck1->enabled());
    EXPECT_TRUE(console->cdMonitor().isOpen());
}

}
