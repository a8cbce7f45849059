/*
 * Turns a click on the board picture into the next step of a round: start it, show its results, or
 * move on a stage. N_FlgSolved1 and N_FlgResults1 choose the step, while N_FlgRound1 turns away
 * further clicks. Starting a round leaves that lock set; showing the results and changing the
 * stage both release it, so the following click gets through. After the last stage the solved and
 * results flags stay set, and one more click leads back to stage 1.
 */
#include "main/TN_FrmMain1.h"

#include "board/Geometry.h"
#include "console/Door.h"
#include "platform/audio/SoundEffects.h"

#include <QAction>
#include <QCheckBox>

#include <algorithm>

namespace {

// Counted in clock ticks of 400 ms: 300 last 120 s, and the 120 of the debug round last 48 s.
constexpr int kRoundClock = 300;
constexpr int kDebugRoundClock = 120;
constexpr int kFullGauge = 600;
const QColor kWarningPanel(68, 68, 84);

} // namespace

// Between rounds the board takes the clicks: start a round, show its results,
// move on to the next stage.
void TN_FrmMain1::N_ImaMain1Click()
{
    if (N_FlgRound1 == 1)
        return;
    N_FlgRound1 = 1;
    // Only a click that starts a round sets the clock; showResults still needs the time left over
    // for its bonus.
    if (N_FlgSolved1 == 0) {
        const bool debug = N_MenDebug1->isChecked();
        N_IntEffectMode1 = debug ? 1 : 0;
        N_IntTime1 = debug ? kDebugRoundClock : kRoundClock;
    }
    makeBgmPathAbsolute();
    if (N_FlgSolved1 == 0)
        startRound();
    else if (N_FlgResults1 == 0)
        showResults();
    else
        advanceStage();
}

void TN_FrmMain1::startRound()
{
    N_StrBgm1 = console::startStageMusic();
    N_IntGauge1 = kFullGauge;
    N_TblCell1.resetToSolved();
    N_FlgSelect1 = 0;
    // A pause left over from a round given up or abandoned while paused
    // must not turn the next Space into a resume.
    N_FlgPause1 = 0;
    N_FlgGame1 = 1;
    N_FlgAltPicture1 = 0;
    N_FlgFace1 = 0;
    N_ImaMessage1->hide();
    N_TimFace1->setEnabled(true);
    ShowFaceCell(60, 45);
    // The brush must be set before the fill. The panel is painted off screen, copied whole, and
    // shown by repaintNow below.
    N_ImaEffect1.setBrushColor(kWarningPanel);
    N_ImaEffect1.fillRect(0, 0, screen::kDanger.width(), screen::kDanger.height());
    N_ImaEffect2->picture().copyFrom(0, 0, N_ImaEffect1, 0, 0, screen::kDanger.width(), screen::kDanger.height());
    N_ImaWork1.copyFrom(0, 0, N_ImaWork2, 0, 0, board::kSize, board::kSize);
    N_ImaLife1->load(console::dataPath(QStringLiteral("Life.bmp")));
    N_ImaEffect2->repaintNow();
    N_MenOption3->setEnabled(false);
    DrawSolvedBoard();
    N_MenNew1->setEnabled(false);
    N_TimEffect2->setEnabled(true);
}

void TN_FrmMain1::showResults()
{
    // Set so that the next click advances the stage instead of adding the same bonuses to the
    // score again.
    N_FlgResults1 = 1;
    // Never below 1000: 5 left on the clock makes 500, raised to 1000, while 42 makes 4200.
    const int timeBonus = std::max(100 * N_IntTime1, 1000);
    N_LabScore5->setText(QString::number(timeBonus));
    // A full gauge of 600 is worth 30000.
    const int lifeBonus = 50 * N_IntGauge1;
    N_LabScore6->setText(QString::number(lifeBonus));
    const int total = timeBonus + lifeBonus;
    N_LabScore7->setText(QString::number(total));
    N_IntScore1 += total;
    N_LabScore8->setText(QString::number(N_IntScore1));
    if (N_IntScore1 > N_IntHighScore1) {
        N_IntHighScore1 = N_IntScore1;
        N_LabScore1->setText(QString::number(N_IntHighScore1));
    }
    N_ImaMain1->picture().copyFrom(0, 0, N_ImaWork2, 0, 0, board::kSize, board::kSize);
    N_ImaMain1->repaintNow();
    ShowFaceCell(60, 0);
    N_TimFace1->setEnabled(false);
    setResultPanelVisible(true);
    N_FlgRound1 = 0;
    N_IntScanY1 = 0;
    N_TimEffect3->setEnabled(false);
}

void TN_FrmMain1::advanceStage()
{
    N_FlgRound1 = 0;
    platform::soundEffects().playAsync(console::dataPath(QStringLiteral("Wave04.wav")));
    console::stopMusic();
    setResultPanelVisible(false);
    N_TimFace1->setEnabled(true);
    // Highest first, each test on what the one before left: exactly one step.
    static const char* const steps[][2] = {{"4", "ALL"}, {"3", "4"}, {"2", "3"}, {"1", "2"}, {"0", "1"}};
    // From "2", the third pair makes it "3" and the last two no longer match. In rising order "0"
    // would run through every pair to "ALL".
    for (const auto& step : steps)
        if (stage() == QLatin1String(step[0]))
            setStage(QLatin1String(step[1]));
    ShowFaceCell(60, 45);
    if (stage() == QLatin1String("ALL")) {
        platform::Surface& shown = N_ImaMain1->picture();
        shown.copyFrom(0, 0, N_ImaWork2, 0, 0, board::kSize, board::kSize);
        shown.setBrushClear();
        shown.setFontPointSize(30);
        // Narrowed so the whole word fits inside the frame in our face.
        shown.setFontStretch(85);
        shown.setFontColor(QColor(255, 255, 255));
        shown.textOut(30, 60, QStringLiteral("Congratulations!"));
        // Back to normal width, so that later text on this surface is not narrowed too.
        shown.setFontStretch(100);
        N_ImaMain1->repaintNow();
        N_IntScore1 = 0;
        N_LabScore8->setText(QStringLiteral("0"));
        // The next click comes back to this method, steps "0" to "1" and goes on to load that
        // stage's pictures.
        setStage(QStringLiteral("0"));
        return;
    }
    N_FlgSolved1 = 0;
    N_FlgResults1 = 0;
    N_IntGauge1 = kFullGauge;
    N_FlgFace1 = 0;
    // Goes by the current stage number, so it must come after setStage.
    LoadStagePictures();
    DrawSolvedBoard();
}

// The running score in N_LabScore8 is not part of the panel and stays visible. boardStatus depends
// on N_ImaMessage2 here: hidden during the results phase, it is read out as all stages cleared.
void TN_FrmMain1::setResultPanelVisible(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(N_ImaMessage2), static_cast<QWidget*>(N_LabScore2),
                       static_cast<QWidget*>(N_LabScore3), static_cast<QWidget*>(N_LabScore4),
                       static_cast<QWidget*>(N_LabScore5), static_cast<QWidget*>(N_LabScore6),
                       static_cast<QWidget*>(N_LabScore7)})
        w->setVisible(on);
}
