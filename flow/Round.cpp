#include "main/TN_FrmMain1.h"

#include "console/Door.h"
#include "platform/accessibility/Accessibility.h"
#include "platform/audio/SoundEffects.h"
#include "platform/widgets/Dialogs.h"
#include "rules/BoardGeometry.h"
#include "rules/DataFiles.h"
#include "rules/RoundClock.h"
#include "rules/RoundStep.h"
#include "rules/Scoring.h"
#include "rules/StageRing.h"

#include <QAction>
#include <QCoreApplication>

// The round from the click that starts it to the next stage. The round's
// decisions are board::roundStep's; every handler that raises a round event
// hands it to dispatch(), and perform() is the only writer of the round's
// flags and of its timers (the clocks and the opening shuffle).

using board::RoundEffect;
using board::RoundEvent;

board::RoundFlags TN_FrmMain1::roundFlags() const
{
    return {N_FlgRound1, N_FlgGame1, N_FlgPause1, N_FlgSolved1, N_FlgResults1, N_FlgAway1,
            shuffling(), N_TimTimer1->enabled()};
}

board::Phase TN_FrmMain1::phase() const { return board::phaseOf(roundFlags()); }

void TN_FrmMain1::setRoundFlags(const board::RoundFlags& flags)
{
    N_FlgRound1 = static_cast<uint8_t>(flags.N_FlgRound1);
    N_FlgGame1 = static_cast<uint8_t>(flags.N_FlgGame1);
    N_FlgPause1 = static_cast<uint8_t>(flags.N_FlgPause1);
    N_FlgSolved1 = static_cast<uint8_t>(flags.N_FlgSolved1);
    N_FlgResults1 = static_cast<uint8_t>(flags.N_FlgResults1);
    N_FlgAway1 = static_cast<uint8_t>(flags.N_FlgAway1);
}

// A step may hand on one more event (the question's answer, the click that
// starts the round again after giving up): it is dispatched once the step
// that raised it is whole.
void TN_FrmMain1::dispatch(RoundEvent event)
{
    for (std::optional<RoundEvent> e = event; e;) {
        const bool lastStage = stages::advance(stage()) == stages::kAllCleared;
        e = perform(board::roundStep(roundFlags(), *e, lastStage));
    }
}

// The whole step, in this order:
//  1. what stops: no pause, question or end of round finds a clock running
//     behind it;
//  2. what may fail (the stage's music, the gauge's picture, the next stage's
//     pictures), before any flag changes: a start that fails leaves only the
//     board ignoring its clicks, an advance that fails leaves the results;
//  3. the flags;
//  4. the effects, in the order below: the round's own, then what is shown,
//     and the question last, as it waits for the player;
//  5. what starts (the clocks, the shuffle), last, so a step that failed on
//     the way leaves nothing running.
std::optional<RoundEvent> TN_FrmMain1::perform(const board::RoundStep& step)
{
    const board::RoundFlags& next = step.next;
    if (step.effects == 0 && next == roundFlags())
        return std::nullopt;

    if (!next.clockRunning)
        setRoundClocks(false);
    if (!next.shuffling && shuffling()) {
        N_TimEffect2->setEnabled(false);
        N_CntEffect1 = 0;
    }
    if (step.has(RoundEffect::EndRound)) {
        DisableTiles();
        N_MenOption3->setEnabled(true);
        N_TimEffect1->setEnabled(false);
        N_TimBGM1->setEnabled(false);
    }

    StagePictureSet pictures;
    if (step.has(RoundEffect::StartRound))
        prepareRound();
    else if (step.has(RoundEffect::ShowResults) || step.has(RoundEffect::AdvanceStage))
        makeBgmPathAbsolute();
    if (step.has(RoundEffect::AdvanceStage) && !step.has(RoundEffect::ShowCongratulations))
        pictures = writeWorkingCopies(stages::number(stages::advance(stage())));

    setRoundFlags(next);

    std::optional<RoundEvent> followUp;
    if (step.has(RoundEffect::StartRound))
        startRound();
    if (step.has(RoundEffect::HandOverBoard)) {
        N_MenNew1->setEnabled(true);
        EnableTiles();
    }
    if (step.has(RoundEffect::Pause))
        showPause();
    if (step.has(RoundEffect::Resume) || step.has(RoundEffect::GoOn)) {
        EnableTiles();
        ShowBoard();
    }
    if (step.has(RoundEffect::GoOn))
        N_ImaLife1->setEnabled(true);
    if (step.has(RoundEffect::FinishPicture))
        finishPicture();
    if (step.has(RoundEffect::ShowGameOver))
        showGameOver();
    if (step.has(RoundEffect::ShowResults))
        showResults();
    if (step.has(RoundEffect::AdvanceStage))
        advanceStage(pictures, step.has(RoundEffect::ShowCongratulations));
    if (step.has(RoundEffect::AskGiveUp))
        followUp = askGiveUp();
    if (step.has(RoundEffect::RestartRound))
        followUp = RoundEvent::BoardClick;

    if (next.clockRunning && !N_TimTimer1->enabled())
        setRoundClocks(true);
    if (next.shuffling && !shuffling())
        N_TimEffect2->setEnabled(true);
    return followUp;
}

// Between rounds the board takes the clicks: start a round, show its results,
// move on to the next stage.
void TN_FrmMain1::N_ImaMain1Click() { dispatch(RoundEvent::BoardClick); }

// The music box names its file relative to the data directory until the first
// round or the console makes it absolute. A path chosen with "..." is already
// absolute and stays as it is.
void TN_FrmMain1::makeBgmPathAbsolute()
{
    if (N_FlgBgmPath1 != 0)
        return;
    console::anchorMusicFile();
    N_FlgBgmPath1 = 1;
}

// First: a round start that fails part way leaves the board ignoring its
// clicks until the stage changes.
void TN_FrmMain1::prepareRound()
{
    N_FlgRound1 = 1;
    const bool debug = N_MenDebug1->isChecked();
    N_IntEffectMode1 = debug ? 1 : 0;
    N_IntTime1 = debug ? board::kDebugRoundClock : board::kRoundClock;
    makeBgmPathAbsolute();
    N_StrBgm1 = console::startStageMusic();
    N_ImaLife1->load(console::dataPath(files::kLifeGauge));
}

void TN_FrmMain1::startRound()
{
    N_IntGauge1 = board::kFullGauge;
    N_TblCell1.resetToSolved();
    N_FlgSelect1 = 0;
    N_IntKeyCell1 = 0;
    N_FlgAltPicture1 = 0;
    N_FlgFace1 = 0;
    N_ImaMessage1->hide();
    N_TimFace1->setEnabled(true);
    ShowFaceCell(60, 45);
    fillWarningPanel();
    N_ImaEffect2->picture().copyFrom(0, 0, N_ImaEffect1, 0, 0, screen::kDanger.width(), screen::kDanger.height());
    copyEmptyFrame(N_ImaWork1);
    N_ImaEffect2->repaintNow();
    N_MenOption3->setEnabled(false);
    DrawSolvedBoard();
    N_MenNew1->setEnabled(false);
}

void TN_FrmMain1::setRoundClocks(bool on)
{
    N_TimTimer1->setEnabled(on);
    N_TimTimer2->setEnabled(on);
    N_TimSpot1->setEnabled(on);
}

void TN_FrmMain1::FormKeyDown(int key)
{
    using keys::KeyAction;
    const KeyAction action = keyAction(key);
    // A game key used on ギブアップ hands the keyboard back to the board, so
    // the next Return picks a piece.
    if (action == KeyAction::PauseResume || action == KeyAction::MoveCursor)
        giveKeysTo(client);
    switch (action) {
    case KeyAction::Quit: close(); return;
    case KeyAction::PauseResume: dispatch(RoundEvent::Space); return;
    case KeyAction::MoveCursor: MoveKeyCursor(key); return;
    case KeyAction::Pick: PickAtKeyCursor(); return;
    case KeyAction::ClickBoard: N_ImaMain1Click(); return;
    case KeyAction::PressGiveUp: N_LabReset1Click(); return;
    case KeyAction::Pass:
    case KeyAction::Ignore: return;
    }
}

void TN_FrmMain1::showPause()
{
    DisableTiles();
    platform::Surface& shown = N_ImaMain1->picture();
    copyEmptyFrame(shown);
    shown.setBrushClear();
    shown.setFontPointSize(80);
    shown.setFontColor(QColor(255, 255, 255));
    shown.textOut(35, 100, QStringLiteral("STOP"));
    N_ImaMain1->repaintNow();
}

void TN_FrmMain1::AppDeactivate() { dispatch(RoundEvent::Leave); }

void TN_FrmMain1::AppActivate() { dispatch(RoundEvent::Return); }

// Every piece home: the round is won, and the finished picture rolls down.
void TN_FrmMain1::CheckComplete()
{
    if (N_TblCell1.isSolved())
        dispatch(RoundEvent::Completion);
}

void TN_FrmMain1::finishPicture()
{
    N_FlgFace1 = 0;
    N_TimEffect3->setEnabled(true);
    platform::soundEffects().playAsync(files::kCompletionSound);
    // Missing finishing music is reported, but the round is won all the same.
    console::playFinishingMusic(N_StrBgm1);
}

void TN_FrmMain1::showGameOver()
{
    N_ImaMessage1->show();
    N_TimFace1->setEnabled(false);
    ShowFaceCell(120, 45);
    // The board itself is not redrawn: a reader is told here.
    platform::announceChanges(N_ImaMain1);
}

void TN_FrmMain1::N_LabReset1Click() { dispatch(RoundEvent::GiveUpClick); }

// The clocks have stopped behind the question; the answer is the next event.
RoundEvent TN_FrmMain1::askGiveUp()
{
    DisableTiles();
    copyEmptyFrame(N_ImaMain1->picture());
    N_ImaMain1->repaintNow();
    N_ImaLife1->setEnabled(false);
    // No is the default: a stray Return does not give the round away.
    const bool yes = platform::dialogs().confirmDefaultNo(
        this, QCoreApplication::translate("TN_FrmMain1", "ギブアップしますか？"));
    // Whatever the answer, the board has the keys again: after Yes the next
    // round's Return picks a piece.
    giveKeysTo(client);
    return yes ? RoundEvent::GiveUpYes : RoundEvent::GiveUpNo;
}

void TN_FrmMain1::showResults()
{
    const scoring::RoundScore score = scoring::roundScore(N_IntTime1, N_IntGauge1);
    N_LabScore5->setText(QString::number(score.timeBonus));
    N_LabScore6->setText(QString::number(score.lifeBonus));
    N_LabScore7->setText(QString::number(score.total));
    N_IntScore1 += score.total;
    N_LabScore8->setText(QString::number(N_IntScore1));
    if (const int high = scoring::highScore(N_IntScore1, N_IntHighScore1); high != N_IntHighScore1) {
        N_IntHighScore1 = high;
        N_LabScore1->setText(QString::number(N_IntHighScore1));
    }
    copyEmptyFrame(N_ImaMain1->picture());
    N_ImaMain1->repaintNow();
    ShowFaceCell(60, 0);
    N_TimFace1->setEnabled(false);
    setResultPanelVisible(true);
    N_IntScanY1 = 0;
    N_TimEffect3->setEnabled(false);
}

// `pictures` are the next stage's, read before the step changed anything.
void TN_FrmMain1::advanceStage(const StagePictureSet& pictures, bool congratulate)
{
    const QString next = stages::advance(stage());
    platform::soundEffects().playAsync(console::dataPath(files::kAdvanceSound));
    console::stopMusic();
    setResultPanelVisible(false);
    N_TimFace1->setEnabled(true);
    setStage(next);
    ShowFaceCell(60, 45);
    if (congratulate) {
        platform::Surface& shown = N_ImaMain1->picture();
        copyEmptyFrame(shown);
        shown.setBrushClear();
        shown.setFontPointSize(30);
        // Narrowed so the whole word fits inside the frame in our face.
        shown.setFontStretch(85);
        shown.setFontColor(QColor(255, 255, 255));
        shown.textOut(30, 60, QStringLiteral("Congratulations!"));
        shown.setFontStretch(100);
        N_ImaMain1->repaintNow();
        N_IntScore1 = 0;
        N_LabScore8->setText(QStringLiteral("0"));
        setStage(stages::kNewGame);
        return;
    }
    N_IntGauge1 = board::kFullGauge;
    N_FlgFace1 = 0;
    showStagePictures(pictures);
    DrawSolvedBoard();
}

// Leaves whatever round is under way and waits at the stage `caption` names,
// showing `pictures`. The callers read the pictures first: a missing or
// unwritable file has then changed nothing, neither the round nor the stage.
void TN_FrmMain1::changeStage(const QString& caption, const StagePictureSet& pictures)
{
    dispatch(RoundEvent::StageChange);
    N_MenNew1->setEnabled(true);
    setResultPanelVisible(false);
    N_FlgFace1 = 0;
    N_IntScore1 = 0;
    N_LabScore8->setText(QStringLiteral("0"));
    setStage(caption);
    showStagePictures(pictures);
    DrawSolvedBoard();
    N_TblCell1.resetToSolved();
    // Last, as the music device may fail: the stage is whole by then.
    console::stopMusic();
}

void TN_FrmMain1::setResultPanelVisible(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(N_ImaMessage2), static_cast<QWidget*>(N_LabScore2),
                       static_cast<QWidget*>(N_LabScore3), static_cast<QWidget*>(N_LabScore4),
                       static_cast<QWidget*>(N_LabScore5), static_cast<QWidget*>(N_LabScore6),
                       static_cast<QWidget*>(N_LabScore7)})
        w->setVisible(on);
}
