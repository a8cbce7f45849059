/*
 * Drops files on the console while stage music plays and checks what becomes of the music, the
 * controls and the recorded sounds. A drop arrives either straight through WMDropFiles or as Qt
 * drag and drop events sent to the window. The first file decides the outcome: a MIDI piece
 * replaces the music, a wave file is played synchronously after the music stops, a cue sheet
 * becomes the CD source, and other names just stop the music and lock the player. A FIFO or an
 * overlong sound is refused up front and leaves the music playing.
 */
#include "tests/console/ConsoleFixture.h"

#include "platform/core/Guard.h"
#include "platform/widgets/Timer.h"
#include "tests/audio/Fixtures.h"
#include "tests/support/FifoWatchdog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>

using platform::MediaMode;

namespace {

// Starts with the main window's music already playing, so a test can tell a drop that stops it
// from one that leaves it alone.
class DropTest : public ConsoleTest {
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        // Music playing from the main window's round start.
        console->N_FlgBgmPlay1 = 1;
        // Sixteen quarter-second notes last 4 seconds, so the piece is still playing when a test
        // drops its file.
        console->PlayBgmFile(writeMidi("stage.mid"));
    }

    // True only when both sources are unchecked and everything listed here is disabled, the CD
    // monitor's timer included. EXPECT_FALSE(locked()) therefore says just that at least one of
    // them is still on, not that the whole player is usable.
    bool locked() const
    {
        TN_FrmSystem1* c = console;
        return !c->N_RaBBgm1->isChecked() && !c->N_RaBBgm2->isChecked() && !c->N_RaBBgm1->isEnabled()
            && !c->N_RaBBgm2->isEnabled() && !c->N_SpeBgm1->isEnabled() && !c->N_SpeBgm2->isEnabled()
            && !c->N_SpeBgm3->isEnabled() && !c->N_SpeBgm4->isEnabled() && !c->N_PopBgm3->isEnabled()
            && !c->N_PopBgm4->isEnabled() && !c->N_PopBgm5->isEnabled() && !c->N_TimCheck1->enabled();
    }
};

TEST_F(DropTest, MidiFilesPlayWhateverTheCaseOfTheirName)
{
    for (const char* name : {"song.mid", "LOUD.MID", "Mixed.Mid"}) {
        // Eight quarter-second notes give 2 seconds, enough for the Playing check below to see the
        // piece before it ends.
        const QString path = writeMidi(QString::fromLatin1(name), 8);
        // Auto-repeat is switched off here so that the later check proves the drop switches it
        // back on.
        console->N_ChePlay1->setChecked(false);
        console->WMDropFiles({path});
        EXPECT_EQ(console->N_EdiBgm1->text(), path);
        EXPECT_EQ(console->N_MedPlayer1.fileName(), path);
        EXPECT_EQ(console->N_MedPlayer1.mode(), MediaMode::Playing);
        EXPECT_EQ(console->N_FlgBgmPlay1, 1);
        EXPECT_EQ(console->N_StaBgm1->text(), QStringLiteral("MIDIPLAY"));
        EXPECT_TRUE(console->N_RaBBgm2->isChecked());
        EXPECT_TRUE(console->N_ChePlay1->isChecked());
        // Playing the dropped piece: only pause and stop are offered.
        EXPECT_FALSE(console->N_SpeBgm1->isEnabled());
        EXPECT_TRUE(console->N_SpeBgm2->isEnabled());
        EXPECT_TRUE(console->N_SpeBgm3->isEnabled());
        EXPECT_FALSE(console->N_RaBBgm2->isEnabled());
        EXPECT_TRUE(console->N_PopBgm4->isEnabled());
        EXPECT_TRUE(console->N_PopBgm5->isEnabled());
        EXPECT_TRUE(console->N_EdiBgm1->isEnabled());
    }
}

TEST_F(DropTest, WaveFileStopsTheMusicAndPlaysToTheEnd)
{
    // The file is never created: the drop goes by the extension, capitals included, and the
    // recorder only notes the path.
    const QString wav = dir.filePath("voice.WAV");
    console->WMDropFiles({wav});
    EXPECT_EQ(sounds->played, QStringList{QStringLiteral("sync: ") + wav});
    EXPECT_EQ(console->N_FlgBgmPlay1, 0);
    EXPECT_EQ(console->N_MedPlayer1.mode(), MediaMode::NotReady);
    EXPECT_FALSE(console->N_ChePlay1->isChecked());
    EXPECT_EQ(console->N_StaBgm1->text(), QString());
    EXPECT_TRUE(locked());
}

TEST_F(DropTest, OtherFilesOnlyStopTheMusicAndLockThePlayer)
{
    // Names that must not pass for music: another extension, a single character, which is shorter
    // than an extension with its dot, and a bare "mid" without a dot.
    for (const QString& name : {dir.filePath("notes.txt"), QStringLiteral("a"), dir.filePath("mid")}) {
        console->N_FlgBgmPlay1 = 1;
        console->PlayBgmFile(writeMidi("stage.mid"));
        console->WMDropFiles({name});
        EXPECT_EQ(console->N_FlgBgmPlay1, 0) << name.toStdString();
        EXPECT_EQ(console->N_MedPlayer1.mode(), MediaMode::NotReady);
        // Unlike a wave file, which unchecks auto-repeat, an unknown file leaves it as it was.
        EXPECT_TRUE(console->N_ChePlay1->isChecked());
        EXPECT_TRUE(locked());
        EXPECT_TRUE(sounds->played.isEmpty());
        console->N_SpeBgm1Click();  // play does nothing while locked
        EXPECT_EQ(console->N_FlgBgmPlay1, 0);
    }
    // The main window's next piece unlocks it; stop then enables play and the MIDI source.
    console->PlayBgmFile(writeMidi("next.mid"));
    EXPECT_TRUE(console->N_SpeBgm3->isEnabled());
    console->N_SpeBgm3Click();
    EXPECT_TRUE(console->N_SpeBgm1->isEnabled());
    EXPECT_TRUE(console->N_RaBBgm2->isEnabled());
    console->N_RaBBgm2->click();
    EXPECT_TRUE(console->N_RaBBgm2->isChecked());
    EXPECT_TRUE(console->N_PopBgm3->isEnabled());
}

TEST_F(DropTest, BrokenMidiFileLeavesThePlayerLockedWithTheError)
{
    const QString broken = dir.filePath("broken.mid");
    fixtures::writeFile(broken, "MThd nonsense");
    console->N_ChePlay1->setChecked(false);
    platform::guard([&] { console->WMDropFiles({broken}); });
    ASSERT_EQ(shown().size(), 1);
    EXPECT_TRUE(shown().first().contains(broken));
    // The old piece is already stopped when the new one fails to open, so unlike a refused file
    // this ends with a closed, locked player. The flag nevertheless stays at 1.
    EXPECT_EQ(console->N_FlgBgmPlay1, 1);
    EXPECT_EQ(console->N_MedPlayer1.mode(), MediaMode::NotReady);
    EXPECT_TRUE(locked());
}

// A FIFO dropped as music would hold the window until a writer came: it is
// refused by name before anything stops, and the music goes on.
TEST_F(DropTest, AFifoDroppedAsMusicIsRefusedAndTheMusicGoesOn)
{
    for (const char* name : {"song.mid", "voice.WAV"}) {
        const QString fifo = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(makeFifo(fifo)) << name;
        // The list grows across rounds; it is emptied here so that a size of 1 below counts this
        // drop's message alone.
        dialogs->shown.clear();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(fifo)});
        // Qt delivers a drop to the widget that accepted the drag before it, so the enter event
        // has to be sent first.
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(console, &enter);
        QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Opening a FIFO for reading blocks until a writer opens it, and the test provides none,
        // so the drop has to be refused without opening the file.
        EXPECT_TRUE(returnsWithoutWaitingOn(fifo, [&] { QApplication::sendEvent(console, &drop); })) << name;
        ASSERT_EQ(shown().size(), 1) << name;
        EXPECT_TRUE(shown().first().contains(fifo)) << shown().first().toStdString();
        EXPECT_EQ(console->N_MedPlayer1.mode(), MediaMode::Playing) << name;
        EXPECT_EQ(console->N_MedPlayer1.fileName(), dir.filePath("stage.mid")) << name;
        EXPECT_FALSE(locked()) << name;
        EXPECT_TRUE(sounds->played.isEmpty()) << name;
    }
}

// A dropped sound that would take hundreds of megabytes once converted for
// the output (a long one at a low rate) is refused by name with the reason
// before anything stops; a short one at the same rates plays.
TEST_F(DropTest, ASoundTooLongToHoldIsRefusedByNameAndTheMusicGoesOn)
{
    // At 8 bits mono a second takes as many bytes as the rate: 12 MiB at 8000 Hz is 12582912 /
    // 8000 seconds, about 26 minutes, and 8 MiB at 1000 Hz about 2 hours 20 minutes. A modest file
    // can thus be very long.
    const struct {
        const char* name;
        fixtures::WaveFormat format;
        qint64 dataBytes;
    } cases[] = {
        {"long8k.wav", {8000, 1, 8}, 12LL << 20},
        {"long1k.WAV", {1000, 1, 8}, 8LL << 20},
    };
    for (const auto& c : cases) {
        const QString wav = dir.filePath(QString::fromLatin1(c.name));
        fixtures::writeWave(wav, c.format, c.dataBytes, false);
        dialogs->shown.clear();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(wav)});
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(console, &enter);
        QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(console, &drop);
        ASSERT_EQ(shown().size(), 1) << c.name;
        EXPECT_TRUE(shown().first().startsWith(QStringLiteral("error: WAVファイル \"%1\" は長すぎます").arg(wav)))
            << shown().first().toStdString();
        EXPECT_EQ(console->N_MedPlayer1.mode(), MediaMode::Playing) << c.name;
        EXPECT_FALSE(locked()) << c.name;
        EXPECT_TRUE(sounds->played.isEmpty()) << c.name;
    }
    // 3000 bytes at 1000 Hz are 3 seconds, which shows that the low rate alone is no reason to
    // refuse.
    const QString shortWave = dir.filePath(QStringLiteral("short1k.wav"));
    fixtures::writeWave(shortWave, {1000, 1, 8}, 3000);
    console->WMDropFiles({shortWave});
    EXPECT_EQ(sounds->played, QStringList{QStringLiteral("sync: ") + shortWave});
}

TEST_F(DropTest, OnlyTheFirstOfSeveralFilesIsTaken)
{
    const QString first = writeMidi("first.mid", 8);
    console->WMDropFiles({first, writeMidi("second.mid"), dir.filePath("third.wav")});
    EXPECT_EQ(console->N_MedPlayer1.fileName(), first);
    EXPECT_TRUE(sounds->played.isEmpty());
}

TEST_F(DropTest, DesktopDropsReachTheHandlerWithTheFullPath)
{
    const QString first = dir.filePath("dropped.wav");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(dir.filePath("other.mid"))});
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(console, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(console, &drop);
    EXPECT_EQ(sounds->played, QStringList{QStringLiteral("sync: ") + first});
}

// A computer without a drive still has discs: a cue sheet dropped on the
// console stops the music and plays its image as the CD source, with the
// drive's controls.
TEST_F(DropTest, ACueSheetPlaysItsDiscImageAsTheCdSource)
{
    ASSERT_TRUE(platform::CdDevice::defaultDrive().isEmpty());  // the system's drive, without a disc here
    console->N_ButTab3Click();
    const QString cue = fixtures::writeDiscImage(dir.path(), {150, 120, 100});
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(cue)});
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(console, &enter);
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(console, &drop);

    EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(console->N_FlgBgmPlay1, 0);
    EXPECT_EQ(console->N_MedPlayer1.mode(), MediaMode::NotReady);
    EXPECT_TRUE(console->N_RaBBgm1->isChecked());
    // One track for each of the three lengths given to writeDiscImage: the text holds the number,
    // the box one entry per track.
    EXPECT_EQ(console->N_StrCheck1, QStringLiteral("3"));
    EXPECT_EQ(console->N_ComBgm1->count(), 3);
    EXPECT_EQ(console->N_FlgBgmPlay2, 1);
    EXPECT_EQ(console->cdMonitor().mode(), MediaMode::Playing);
    EXPECT_TRUE(console->N_TimCheck1->enabled());
    EXPECT_FALSE(console->N_SpeBgm1->isEnabled());
    EXPECT_TRUE(console->N_SpeBgm3->isEnabled());
    EXPECT_TRUE(console->N_SpeBgm5->isEnabled());

    // The drive's controls: the next track, the monitor's display, stop.
    QTest::mouseClick(console->N_SpeBgm5, Qt::LeftButton);
    EXPECT_EQ(console->cdMonitor().position().track, 2);
    // The monitor's handler is called directly instead of waiting for its timer; the status then
    // opens with the track number in angle brackets.
    console->N_TimCheck1Timer();
    EXPECT_TRUE(console->N_StaBgm1->text().startsWith(QStringLiteral("<2>"))) << console->N_StaBgm1->text().toStdString();
    QTest::mouseClick(console->N_SpeBgm3, Qt::LeftButton);
    EXPECT_EQ(console->N_FlgBgmPlay2, 0);
    // A stopped disc stays open in Stopped, whereas stopping MIDI closes the player to NotReady.
    EXPECT_EQ(console->cdMonitor().mode(), MediaMode::Stopped);
    EXPECT_TRUE(console->N_SpeBgm1->isEnabled());
}

TEST_F(DropTest, TextWithoutFilesIsNotTaken)
{
    QMimeData data;
    data.setText(QStringLiteral("just text"));
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Starts out refused, so an accepted event could come only from the console.
    enter.setAccepted(false);
    QApplication::sendEvent(console, &enter);
    EXPECT_FALSE(enter.isAccepted());
}

}
