#include "main/TN_FrmMain1.h"

#include "platform/audio/SoundEffects.h"
#include "rules/BoardGeometry.h"
#include "rules/DataFiles.h"
#include "rules/RoundClock.h"

using namespace board;

void TN_FrmMain1::N_TimTimer1Timer()
{
    --N_IntTime1;
    // Read before the check ends the round on a solved board.
    const ClockEvents due = clockTick(N_IntTime1, N_TblCell1.isSolved());
    CheckComplete();
    if (due.warningMusic)
        N_TimBGM1->setEnabled(true);
    if (due.danger)
        N_TimEffect1->setEnabled(true);
    if (due.timeUp)
        dispatch(RoundEvent::TimeUp);
    if (N_IntTime1 >= 0)
        N_LabTimer1->setText(QString::number(N_IntTime1));
}

// The warning sound of the last seconds of a round.
void TN_FrmMain1::N_TimBGM1Timer() { platform::soundEffects().playAsync(files::kWarningSound); }

void TN_FrmMain1::N_TimTimer2Timer()
{
    N_ImaLife1->picture().copyFrom(N_IntGauge1, 0, N_ImaLife3, 0, 0, 1, 12);
    N_ImaLife1->repaintNow();
    --N_IntGauge1;
    const GaugeEvents due = gaugeTick(N_IntGauge1);
    if (due.danger) {
        N_TimEffect1->setEnabled(true);
        N_FlgFace1 = 1;
        N_CntFace1 = 0;
    }
    if (due.switchPicture)
        SwitchPicture();
}

// The pieces keep their cells but are cut from the stage's other picture.
void TN_FrmMain1::SwitchPicture()
{
    N_IntDrawCell1 = 0;
    platform::soundEffects().playAsync(files::kWarningSound);
    for (int i = 0; i < kCells; ++i)
        RedrawCell();
    N_FlgAltPicture1 = N_FlgAltPicture1 == 0 ? 1 : 0;
    ShowBoard();
    N_FlgSelect1 = 0;
}
