/*
 * Exercises the console's music player through its click handlers, the idle handler and some real
 * clicks, and reads the result back from the control states, the status text and the MIDI player's
 * mode. Pieces play in real time, so tests about the end of a piece use one of half a second and
 * wait for it. An ended piece shows as Stopped until AppIdle, or the event loop, either restarts
 * it or closes the player to NotReady, depending on the auto-repeat box. The last tests check
 * which sound settings program is chosen and how it is started.
 */
#include "tests/console/ConsoleFixture.h"

#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Timer.h"
#include "tests/audio/Fixtures.h"
#include "tests/support/Poll.h"

#include <QAction>
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <functional>

using platform::MediaMode;

namespace {

// The player's controls that can be used, by what they do.
QStringList usable(TN_FrmSystem1* c)
{
    // Paired controls count only when both are enabled, so a list without "tracks" or "menu
    // source" does not prove that both are off.
    const std::pair<const char*, bool> controls[] = {
        {"play", c->N_SpeBgm1->isEnabled()},
        {"pause", c->N_SpeBgm2->isEnabled()},
        {"stop", c->N_SpeBgm3->isEnabled()},
        {"tracks", c->N_SpeBgm4->isEnabled() && c->N_SpeBgm5->isEnabled()},
        {"cd", c->N_RaBBgm1->isEnabled()},
        {"midi", c->N_RaBBgm2->isEnabled()},
        {"repeat", c->N_ChePlay1->isEnabled()},
        {"menu source", c->N_PopBgm1->isEnabled() && c->N_PopBgm2->isEnabled()},
        {"menu play", c->N_PopBgm3->isEnabled()},
        {"menu stop", c->N_PopBgm4->isEnabled()},
        {"menu pause", c->N_PopBgm5->isEnabled()},
        {"menu check", c->N_PopBgm6->isEnabled()},
    };
    // Names are added in table order and QStringList compares in order, so the expected lists must
    // keep the table's order.
    QStringList names;
    for (const auto& [name, on] : controls)
        if (on)
            names << QString::fromLatin1(name);
    return names;
}

// While a piece plays only pausing and stopping it are offered; once it is
// stopped or ended, playing again and choosing MIDI.
const QStringList kWhilePlaying{"pause", "stop", "menu stop", "menu pause"};
// None of these lists names "cd" or "repeat", so either of them being enabled fails the
// comparison.
const QStringList kStopped{"play", "midi", "menu play"};
// A piece that runs out also gives back the menu's source items, which the stop button does not.
const QStringList kEnded{"play", "midi", "menu source", "menu play"};

// A fresh console has MIDI as its source, auto-repeat checked, "Tavrelon01.mid" in the file box
// and nothing playing; the tests start from there.
class MusicPlayerTest : public ConsoleTest {
protected:
    void playMidi(const QString& path)
    {
        console->N_EdiBgm1->setText(path);
        console->N_SpeBgm1Click();
    }
};

TEST_F(MusicPlayerTest, PlayWithTheMidiSourceOffersOnlyPauseAndStop)
{
    playMidi(writeMidi("song.mid"));
    EXPECT_EQ(console->N_FlgBgmPlay1, 1);
    EXPECT_EQ(console->N_MedPlayer1.mode(), MediaMode::Playing);
    EXPECT_EQ(console->N_MedPlayer1.fileName(), dir.filePath("song.mid"));
    EXPECT_EQ(console->N_StaBgm1->text(), QStringLiteral("MIDIPLAY"));
    EXPECT_EQ(usable(console), kWhilePlaying);
}

// One handler does both pausing and resuming, and the menu item's caption follows it: resume while
// paused, pause otherwise.
TEST_F(MusicPlayerTest, PauseResumeAndStopSequences)
{
    playMidi(writeMidi("song.mid"));
    console->N_SpeBgm2Click();
    EXPECT_EQ(console->N_StaBgm1->text(), QStringLiteral("MIDIPAUSE"));
    EXPECT_EQ(console->N_PopBgm5->text(), QStringLiteral("再開(&E)"));
    EXPECT_EQ(console->N_MedPlayer1.mode(), MediaMode::Paused);
    const int pausedAt = console->N_MedPlayer1.position();

    console->N_SpeBgm2Click();
    EXPECT_EQ(console->N_StaBgm1->text(), QStringLiteral("MIDIPLAY"));
    EXPECT_EQ(console->N_PopBgm5->text(), QStringLiteral("一時停止(&E)"));
    EXPECT_EQ(console->N_MedPlayer1.mode(), MediaMode::Playing);
    EXPECT_GE(console->N_MedPlayer1.position(), pausedAt);

    console->N_SpeBgm2Click();
    console->N_SpeBgm3Click();  // stop while paused
    EXPECT_EQ(console->N_FlgBgmPlay1, 0);
    EXPECT_EQ(console->N_MedPlayer1.mode(), MediaMode::NotReady);
    EXPECT_EQ(console->N_StaBgm1->text(), QString());
    EXPECT_EQ(console->N_PopBgm5->text(), QStringLiteral("一時停止(&E)"));
    EXPECT_EQ(usable(console), kStopped);
}

TEST_F(MusicPlayerTest, PausedPieceIsLeftAloneByTheIdleHandler)
{
    playMidi(writeMidi("short.mid", 2));
    console->N_SpeBgm2Click();
    QThread::msleep(700);  // longer than the piece
    // Auto-repeat is on, so had the two notes, 0.5 seconds, run out during the 0.7 second sleep,
    // the idle handler would have started the piece again and the mode would be Playing.
    console->AppIdle();
    EXPECT_EQ(console->N_MedPlayer1.mode(), MediaMode::Paused);
    EXPECT_EQ(console->N_StaBgm1->text(), QStringLiteral("MIDIPAUSE"));
}

TEST_F(MusicPlayerTest, AutoRepeatPlaysAnEndedPieceFromItsStart)
{
    playMidi(writeMidi("short.mid", 2));
    ASSERT_TRUE(console->N_ChePlay1->isChecked());
    ASSERT_TRUE(waitForMidiEnd());
    // Stopped means ended by itself with the player still open, which is the state the idle
    // handler acts on; a stop by hand gives NotReady and is not repeated.
    EXPECT_EQ(console->N_MedPlayer1.mode(), MediaMode::Stopped);
    console->AppIdle();
    EXPECT_EQ(console->N_MedPlayer1.mode(), MediaMode::Playing);
    EXPECT_EQ(console->N_FlgBgmPlay1, 1);
    EXPECT_EQ(console->N_StaBgm1->text(), QStringLiteral("MIDIPLAY"));
    EXPECT_LT(console->N_MedPlayer1.position(), 240);
}

TEST_F(MusicPlayerTest, WithoutAutoRepeatTheEndOfPlayOffersPlayAgain)
{
    playMidi(writeMidi("short.mid", 2));
    console->N_ChePlay1->setChecked(false);
    console->AppIdle();  // still playing: nothing to do
    EXPECT_EQ(console->N_FlgBgmPlay1, 1);
    ASSERT_TRUE(waitForMidiEnd());
    // With auto-repeat off the idle handler closes the player, clears the status and resets the
    // flag, in place of the restart.
    console->AppIdle();
    EXPECT_EQ(console->N_FlgBgmPlay1, 0);
    EXPECT_EQ(console->N_MedPlayer1.mode(), MediaMode::NotReady);
    EXPECT_EQ(console->N_StaBgm1->text(), QString());
    EXPECT_EQ(usable(console), kEnded);
}

TEST_F(MusicPlayerTest, TheEndOfAMidiPieceIsHandledWhenItComesWithoutPolling)
{
    // Runs the event loop for up to 200 steps of 10 ms and never calls AppIdle itself, so a change
    // seen by done() has to come from the console's own events.
    const auto deliverUntil = [](const std::function<bool()>& done) {
        for (int waited = 0; !done() && waited < 2000; waited += 10) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        return done();
    };
    playMidi(writeMidi("short.mid", 2));
    EXPECT_FALSE(console->N_TimIdle1->enabled());  // the loop may wait while the piece plays

    ASSERT_TRUE(console->N_ChePlay1->isChecked());
    ASSERT_TRUE(waitForMidiEnd());
    EXPECT_TRUE(deliverUntil([&] { return console->N_MedPlayer1.mode() == MediaMode::Playing; }));
    EXPECT_EQ(console->N_FlgBgmPlay1, 1);

    console->N_ChePlay1->setChecked(false);
    ASSERT_TRUE(waitForMidiEnd());
    EXPECT_TRUE(deliverUntil([&] { return console->N_FlgBgmPlay1 == 0; }));
    EXPECT_EQ(console->N_MedPlayer1.mode(), MediaMode::NotReady);
    EXPECT_EQ(usable(console), kEnded);
    EXPECT_FALSE(console->N_TimIdle1->enabled());
}

TEST_F(MusicPlayerTest, PlayBgmFileSwitchesToTheNewPieceAndOffersPauseAndStop)
{
    playMidi(writeMidi("stage.mid"));
    const QString finish = writeMidi("finish.mid", 4);
    console->N_RaBBgm1->setChecked(true);  // as if the CD had been chosen
    // Called while stage.mid is still playing and with the other source checked: the call has to
    // replace the piece and drop the CD choice by itself.
    console->PlayBgmFile(finish);
    EXPECT_EQ(console->N_EdiBgm1->text(), finish);
    EXPECT_EQ(console->N_MedPlayer1.fileName(), finish);
    EXPECT_EQ(console->N_MedPlayer1.mode(), MediaMode::Playing);
    EXPECT_FALSE(console->N_RaBBgm1->isChecked());
    EXPECT_EQ(console->N_StaBgm1->text(), QStringLiteral("MIDIPLAY"));
    EXPECT_FALSE(console->N_SpeBgm1->isEnabled());
    EXPECT_TRUE(console->N_SpeBgm2->isEnabled());
    EXPECT_TRUE(console->N_SpeBgm3->isEnabled());
}

TEST_F(MusicPlayerTest, PlayOfAMissingFileShowsTheErrorAndLeavesTheControls)
{
    const QStringList before = usable(console);
    console->N_EdiBgm1->setText(dir.filePath("nothing.mid"));
    // Clicked rather than calling the handler, so the error goes the way it does for a user and
    // ends as a dialog.
    console->N_SpeBgm1->click();
    ASSERT_EQ(shown().size(), 1);
    EXPECT_TRUE(shown().first().startsWith(QStringLiteral("error: ")));
    EXPECT_TRUE(shown().first().contains(dir.filePath("nothing.mid")));
    // The flag is set although nothing could be opened, so it alone does not mean that music is
    // heard; the mode tells.
    EXPECT_EQ(console->N_FlgBgmPlay1, 1);
    EXPECT_EQ(console->N_MedPlayer1.mode(), MediaMode::NotReady);
    EXPECT_EQ(usable(console), before);
    EXPECT_EQ(console->N_StaBgm1->text(), QString());
    console->AppIdle();  // a closed player is not ready: nothing happens
    EXPECT_EQ(console->N_FlgBgmPlay1, 1);
}

TEST_F(MusicPlayerTest, PlayWithNeitherSourceDoesNothing)
{
    console->N_RaBBgm2->setChecked(false);
    console->N_SpeBgm1Click();
    EXPECT_EQ(console->N_FlgBgmPlay1, 0);
    EXPECT_EQ(console->N_FlgBgmPlay2, 0);
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(MusicPlayerTest, ChoosingTheCdOrMidiSourceOffersItsOwnControls)
{
    // The console is not shown, so visibility is asked with isVisibleTo; the music page must be
    // open, since a hidden page would make its buttons count as hidden too.
    console->N_ButTab3Click();
    console->N_PopBgm1Click();
    EXPECT_TRUE(console->N_RaBBgm1->isChecked());
    EXPECT_FALSE(console->N_RaBBgm2->isChecked());
    EXPECT_TRUE(console->N_ButCDCheck1->isVisibleTo(console));
    EXPECT_FALSE(console->N_EdiBgm1->isEnabled());
    EXPECT_FALSE(console->N_ButOpen1->isEnabled());
    // With the CD chosen the tracks and the disc check are offered, not the menu's play.
    EXPECT_EQ(usable(console), (QStringList{"play", "tracks", "midi", "menu check"}));

    console->N_PopBgm2Click();
    EXPECT_FALSE(console->N_RaBBgm1->isChecked());
    EXPECT_TRUE(console->N_RaBBgm2->isChecked());
    EXPECT_FALSE(console->N_ButCDCheck1->isVisibleTo(console));
    EXPECT_TRUE(console->N_EdiBgm1->isEnabled());
    EXPECT_FALSE(console->N_ComBgm1->isEnabled());
    EXPECT_FALSE(console->N_TimCheck1->enabled());
    EXPECT_EQ(usable(console), kStopped);
}

TEST_F(MusicPlayerTest, ClickingTheSelectedSourceAgainKeepsIt)
{
    console->N_RaBBgm2->click();
    EXPECT_TRUE(console->N_RaBBgm2->isChecked());
    EXPECT_FALSE(console->N_RaBBgm1->isChecked());
}

TEST_F(MusicPlayerTest, FileButtonPutsTheChosenFileInTheBox)
{
    // One queued answer serves the first request; the second finds none left and counts as
    // cancelled.
    dialogs->files.push_back(dir.filePath("chosen.mid"));
    console->N_ButOpen1Click();
    EXPECT_EQ(console->N_EdiBgm1->text(), dir.filePath("chosen.mid"));
    EXPECT_EQ(console->N_FlgBgmPlay1, 0);
    EXPECT_EQ(platform::qtFileFilter(dialogs->lastFilter),
              QStringLiteral("MIDIﾌｧｲﾙ（*.mid） (*.mid);;CDイメージのキューシート（*.cue） (*.cue)"));
    console->N_ButOpen1Click();  // cancelled
    EXPECT_EQ(console->N_EdiBgm1->text(), dir.filePath("chosen.mid"));
}

// The real file dialog lists each filter by its caption alone: Qt adds
// "(*.mid)" to what the player reads unless told not to.
TEST_F(MusicPlayerTest, TheRealFileDialogShowsEachFilterAsWritten)
{
    // This replaces the scripted dialogs, which the platform owned, so neither `dialogs` nor
    // shown() may be used in the rest of this test.
    platform::setDialogs(platform::makeQtDialogs());
    console->show();
    QTest::mouseClick(console->N_ButTab3, Qt::LeftButton);
    QStringList captions;
    bool seen = false;
    // Read and closed from inside the dialog's own event loop.
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = true;
        // fileTypeCombo is the object name inside Qt's own dialog widget; if it is not found the
        // captions stay empty and the comparison below fails.
        if (auto* types = box->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            for (int i = 0; i < types->count(); ++i)
                captions << types->itemText(i);
        box->reject();
    });
    look.start(10);
    QTest::mouseClick(console->N_ButOpen1, Qt::LeftButton);
    look.stop();
    ASSERT_TRUE(seen) << "no file dialog opened";
    EXPECT_EQ(captions, (QStringList{QStringLiteral("MIDIﾌｧｲﾙ（*.mid）"), QStringLiteral("CDイメージのキューシート（*.cue）")}));
    EXPECT_EQ(console->N_EdiBgm1->text(), QStringLiteral("Tavrelon01.mid")) << "cancelled: the box keeps its file";
}

// A cue sheet chosen with the file button becomes the CD source and is
// checked as a disc in the drive would be; play then plays it.
TEST_F(MusicPlayerTest, FileButtonTakesADiscImageAsTheCdSource)
{
    console->show();
    QTest::mouseClick(console->N_ButTab3, Qt::LeftButton);
    dialogs->files.push_back(fixtures::writeDiscImage(dir.path(), {150, 120}));
    QTest::mouseClick(console->N_ButOpen1, Qt::LeftButton);
    EXPECT_EQ(shown(), QStringList{"open: 開く"});
    EXPECT_EQ(console->N_EdiBgm1->text(), QStringLiteral("Tavrelon01.mid"));
    EXPECT_TRUE(console->N_RaBBgm1->isChecked());
    EXPECT_EQ(console->N_StrCheck1, QStringLiteral("2"));
    // The image was checked when it was taken, so the check button is not offered, unlike for a CD
    // source chosen without a disc.
    EXPECT_FALSE(console->N_ButCDCheck1->isVisibleTo(console));
    EXPECT_EQ(console->N_FlgBgmPlay2, 0);
    QTest::mouseClick(console->N_SpeBgm1, Qt::LeftButton);
    EXPECT_EQ(console->N_FlgBgmPlay2, 1);
    EXPECT_EQ(console->cdMonitor().mode(), MediaMode::Playing);
}

TEST_F(MusicPlayerTest, ClosingTheConsoleKeepsTheMusicGoing)
{
    console->show();
    playMidi(writeMidi("song.mid"));
    console->N_ButTab1Click();
    console->AppIdle();
    EXPECT_EQ(console->N_MedPlayer1.mode(), MediaMode::Playing);
}

TEST_F(MusicPlayerTest, ControlPanelItemStartsTheSoundSettingsWithTheirArguments)
{
    const QByteArray path = qgetenv("PATH");
    const QString marker = dir.filePath("started.txt");
    QFile script(dir.filePath("gnome-control-center"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Writes the number of arguments and the first one, "1:sound" for the single argument sound.
    // The rename puts the finished file in place in one step, so the poll never sees half a line.
    // /bin/mv is spelled out because PATH holds just the test directory.
    script.write(QStringLiteral("#!/bin/sh\necho \"$#:$1\" > '%1.part' && /bin/mv '%1.part' '%1'\n").arg(marker).toUtf8());
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("PATH", QFile::encodeName(dir.path()));
    console->N_PopBgm7->trigger();
    // Restored at once: the short PATH is needed just while the program is looked up and started.
    qputenv("PATH", path);
    pollUntil([&] { return QFileInfo(marker).size() > 0; }, 5000, 50);
    QFile started(marker);
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    EXPECT_EQ(started.readAll().trimmed(), "1:sound");
    EXPECT_TRUE(shown().isEmpty());
}

// Programs are installed from the least preferred to the most, so each addition must take over
// from the one before: systemsettings, then gnome-control-center, then pavucontrol.
TEST(SoundSettings, FirstInstalledProgramIsChosen)
{
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir bin;
    auto install = [&bin](const char* name) {
        QFile f(bin.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    };
    qputenv("PATH", QFile::encodeName(bin.path()));
    // With an empty directory as PATH there is no candidate and the optional has no value; the
    // lines below may dereference it because a program is installed by then.
    EXPECT_FALSE(TN_FrmSystem1::soundSettingsCommand().has_value());
    install("systemsettings");
    EXPECT_EQ(TN_FrmSystem1::soundSettingsCommand()->arguments, QStringList{QStringLiteral("kcm_pulseaudio")});
    install("gnome-control-center");
    EXPECT_EQ(TN_FrmSystem1::soundSettingsCommand()->program, QStringLiteral("gnome-control-center"));
    EXPECT_EQ(TN_FrmSystem1::soundSettingsCommand()->arguments, QStringList{QStringLiteral("sound")});
    install("pavucontrol");
    EXPECT_EQ(TN_FrmSystem1::soundSettingsCommand()->program, QStringLiteral("pavucontrol"));
    EXPECT_TRUE(TN_FrmSystem1::soundSettingsCommand()->arguments.isEmpty());
    // PATH belongs to the whole process, so later tests would otherwise run with the temporary
    // directory.
    qputenv("PATH", path);
}

}
