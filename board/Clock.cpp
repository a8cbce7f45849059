#include "main/TN_FrmMain1.h"

#include "board/Geometry.h"
#include "console/Door.h"
#include "platform/audio/SoundEffects.h"

#include <QAction>

using namespace board;

namespace {

constexpr int kWarningSoundAt = 30;
constexpr int kDangerClockAt = 100;
constexpr int kDangerGaugeAt = 200;

bool isGaugeMark(int gauge) { return gauge > 0 && gauge <= 500 && gauge % 100 == 0; }

} // namespace

void TN_FrmMain1::N_TimTimer1Timer()
{
    --N_IntTime1;
    // A round completed on this tick is over: its clock must not start the
    // warning sound, the pulse or the time-up any more.
    const bool completed = N_TblCell1.isSolved();
    CheckComplete();
    if (!completed && N_IntTime1 == kWarningSoundAt)
        N_TimBGM1->setEnabled(true);
    if (!completed && N_IntTime1 == kDangerClockAt)
        N_TimEffect1->setEnabled(true);
    if (N_IntTime1 < 0) {
        if (!completed)
            TimeUp();
    } else {
        N_LabTimer1->setText(QString::number(N_IntTime1));
    }
}

void TN_FrmMain1::setRoundClocks(bool on)
{
    N_TimTimer1->setEnabled(on);
    N_TimTimer2->setEnabled(on);
    N_TimSpot1->setEnabled(on);
}

void TN_FrmMain1::CheckComplete()
{
    if (!N_TblCell1.isSolved())
        return;
    setRoundClocks(false);
    N_MenOption3->setEnabled(true);
    N_TimEffect1->setEnabled(false);
    N_TimEffect3->setEnabled(true);
    N_TimBGM1->setEnabled(false);
    N_FlgGame1 = 0;
    N_FlgFace1 = 0;
    platform::soundEffects().playAsync(QStringLiteral("WAVE02.wav"));
    // Missing finishing music is reported, but the round is won all the same.
    console::playFinishingMusic(N_StrBgm1);
    N_FlgSolved1 = 1;
    N_FlgRound1 = 0;
    DisableTiles();
}

void TN_FrmMain1::TimeUp()
{
    DisableTiles();
    setRoundClocks(false);
    N_MenOption3->setEnabled(true);
    N_ImaMessage1->show();
    N_TimEffect1->setEnabled(false);
    N_TimBGM1->setEnabled(false);
    N_TimFace1->setEnabled(false);
    N_FlgRound1 = 0;
    N_FlgGame1 = 0;
    ShowFaceCell(120, 45);
}

void TN_FrmMain1::N_TimTimer2Timer()
{
    N_ImaLife1->picture().copyFrom(N_IntGauge1, 0, N_ImaLife3, 0, 0, 1, 12);
    N_ImaLife1->repaintNow();
    --N_IntGauge1;
    if (N_IntGauge1 == kDangerGaugeAt) {
        N_TimEffect1->setEnabled(true);
        N_FlgFace1 = 1;
        N_CntFace1 = 0;
    }
    if (isGaugeMark(N_IntGauge1))
        SwitchPicture();
}

// The pieces keep their cells but are cut from the stage's other picture.
void TN_FrmMain1::SwitchPicture()
{
    N_IntDrawCell1 = 0;
    platform::soundEffects().playAsync(QStringLiteral("WAVE01.wav"));
    for (int i = 0; i < kCells; ++i)
        RedrawCell();
    N_FlgAltPicture1 = N_FlgAltPicture1 == 0 ? 1 : 0;
    ShowBoard();
    N_FlgSelect1 = 0;
}
