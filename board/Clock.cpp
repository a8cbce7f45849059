#include "main/TN_FrmMain1.h"

#include "board/Geometry.h"
#include "console/TN_FrmSystem1.h"
#include "platform/Guard.h"
#include "platform/audio/SoundEffects.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>

using namespace board;

namespace {

constexpr int kWarningSoundAt = 30;
constexpr int kDangerClockAt = 100;
constexpr int kDangerGaugeAt = 200;

bool isGaugeMark(int gauge) { return gauge > 0 && gauge <= 500 && gauge % 100 == 0; }

} // namespace

bool TN_FrmMain1::boardComplete() const
{
    for (int i = 0; i < kCells; ++i)
        if (N_TblCell1[i] != i + 1)
            return false;
    return true;
}

void TN_FrmMain1::N_TimTimer1Timer()
{
    --N_IntTime1;
    // A round completed on this tick is over: its clock must not start the
    // warning sound, the pulse or the time-up any more.
    const bool completed = boardComplete();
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

void TN_FrmMain1::CheckComplete()
{
    if (!boardComplete())
        return;
    N_TimTimer1->setEnabled(false);
    N_TimTimer2->setEnabled(false);
    N_TimSpot1->setEnabled(false);
    N_MenOption3->setEnabled(true);
    N_TimEffect1->setEnabled(false);
    N_TimEffect3->setEnabled(true);
    N_TimBGM1->setEnabled(false);
    N_FlgGame1 = 0;
    N_FlgFace1 = 0;
    platform::soundEffects().playAsync(QStringLiteral("WAVE02.wav"));
    // Missing finishing music is reported, but the round is won all the same.
    platform::guard([] { N_FrmSystem1->PlayBgmFile(N_FrmSystem1->N_StrPath1 + QStringLiteral("Tavrelon02.mid")); });
    N_FrmSystem1->N_ChePlay1->setChecked(false);
    N_FrmSystem1->N_EdiBgm1->setText(N_StrBgm1);
    N_FlgSolved1 = 1;
    N_FlgRound1 = 0;
    DisableTiles();
}

void TN_FrmMain1::TimeUp()
{
    DisableTiles();
    N_TimTimer1->setEnabled(false);
    N_TimTimer2->setEnabled(false);
    N_TimSpot1->setEnabled(false);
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
