/*
 * Plays, pauses and stops the two music sources, a MIDI file through N_MedPlayer1 and a disc
 * through cdMonitor_. The radio buttons choose the source, while N_FlgBgmPlay1 and N_FlgBgmPlay2
 * record that MIDI or disc music has been started and not stopped. AppIdle compares these flags
 * with the players' modes to tell a piece that ended from one that was stopped, and then repeats
 * it or tidies up.
 */
#include "console/TN_FrmSystem1.h"

#include "console/ControlStates.h"
#include "console/PlayerTexts.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Timer.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace console;

using platform::MediaMode;

bool TN_FrmSystem1::cdSourceSelected() const
{
    return N_RaBBgm1->isChecked();
}

// Both buttons may be off, as after a dropped sound; that counts as MIDI.
TN_FrmSystem1::Source TN_FrmSystem1::selectedSource() const
{
    return cdSourceSelected() ? Source::Cd : Source::Midi;
}

// Opens the file anew each time, so play pressed during a pause starts from the beginning. It
// leaves N_FlgBgmPlay1 alone; a caller that wants the end handled by AppIdle has to set it.
void TN_FrmSystem1::startMidi()
{
    N_MedPlayer1.open(N_EdiBgm1->text());
    N_MedPlayer1.play();
    N_StaBgm1->setText(playerText::kMidiPlay);
}

// The flag goes to 0 before the player stops, so AppIdle cannot take this stop for the end of a
// piece and start it again.
void TN_FrmSystem1::stopSource(Source source)
{
    if (source == Source::Midi) {
        N_FlgBgmPlay1 = 0;
        N_MedPlayer1.stop();
        N_MedPlayer1.close();
    } else {
        N_FlgBgmPlay2 = 0;
        cdMonitor_.stop();
    }
}

void TN_FrmSystem1::N_SpeBgm1Click()
{
    if (N_RaBBgm2->isChecked()) {
        N_FlgBgmPlay1 = 1;
        startMidi();
        apply(rows::kPlayMidi);
    }
    if (cdSourceSelected()) {
        if (!discStillIn()) {
            platform::dialogs().warning(this, QCoreApplication::translate("TN_FrmSystem1", "オーディオCDがありません"));
            return;
        }
        // Set only after the disc check, so a missing disc leaves flag and timers as they were.
        // From here N_TimIdle1 calls AppIdle, which notices the end of the disc.
        N_FlgBgmPlay2 = 1;
        N_TimIdle1->setEnabled(true);
        N_TimCheck1->setEnabled(true);
        cdMonitor_.play();
        apply(rows::kPlayCd);
    }
}

// The status text tells playing from paused. Both branches need N_FlgBgmPlay1, so a playing disc
// is not affected.
void TN_FrmSystem1::N_SpeBgm2Click()
{
    if (N_StaBgm1->text() == playerText::kMidiPlay && N_FlgBgmPlay1 == 1) {
        N_MedPlayer1.pause();
        N_StaBgm1->setText(playerText::kMidiPause);
        N_PopBgm5->setText(playerText::resume());
    } else if (N_FlgBgmPlay1 == 1) {
        N_MedPlayer1.play();
        N_StaBgm1->setText(playerText::kMidiPlay);
        N_PopBgm5->setText(playerText::pause());
    }
}

void TN_FrmSystem1::N_SpeBgm3Click()
{
    const Source source = selectedSource();
    stopSource(source);
    // The stop button reports a disc taken out since it played, and goes no further.
    if (source == Source::Cd)
        cdMonitor_.requireOpen();
    apply(rows::kStop);
    N_PopBgm5->setText(playerText::pause());
    N_StaBgm1->setText(QString());
}

void TN_FrmSystem1::N_SpeBgm4Click()
{
    if (cdSourceSelected())
        cdMonitor_.previous();
}

void TN_FrmSystem1::N_SpeBgm5Click()
{
    if (cdSourceSelected())
        cdMonitor_.next();
}

void TN_FrmSystem1::AppIdle()
{
    // A paused piece is not in Stopped mode, and a piece stopped by hand has its flag at 0, so
    // neither counts as ended.
    const bool midiEnded = N_MedPlayer1.mode() == MediaMode::Stopped && N_FlgBgmPlay1 == 1;
    const bool cdEnded = cdMonitor_.mode() == MediaMode::Stopped && N_FlgBgmPlay2 == 1;
    if (N_ChePlay1->isChecked()) {
        if (midiEnded)
            N_MedPlayer1.play();
        if (cdEnded)
            cdMonitor_.play();
    } else if (midiEnded || cdEnded) {
        stopSource(selectedSource());
        apply(rows::kEndOfPlay);
        N_StaBgm1->setText(QString());
    }
    // The MIDI player reports its end itself; only a playing disc is watched.
    if (N_FlgBgmPlay2 == 0)
        N_TimIdle1->setEnabled(false);
}

// The path stays in the file box afterwards; playFinishingMusic therefore puts the stage's music
// back itself.
void TN_FrmSystem1::PlayBgmFile(const QString& path)
{
    N_EdiBgm1->setText(path);
    startMidi();
    N_RaBBgm1->setChecked(false);
    apply(rows::kPlayFile);
}
