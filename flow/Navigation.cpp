#include "main/TN_FrmMain1.h"

#include "board/Geometry.h"
#include "console/Door.h"
#include "platform/Dialogs.h"

#include <QAction>

namespace {

// The stage ring: caption before, after next stage, after previous stage.
// The first matching row applies; any other caption stays.
struct StageStep {
    const char* before;
    const char* next;
    const char* previous;
};

constexpr StageStep kStageRing[] = {
    {"4", "1", "3"}, {"3", "4", "2"}, {"2", "3", "1"}, {"1", "2", "4"}, {"0", "1", "4"},
};

} // namespace

void TN_FrmMain1::N_MenNew1Click()
{
    changeStage([this] {
        setStage(QStringLiteral("1"));
    }, [this] {
        N_ImaFace1->load(console::dataPath(QStringLiteral("001.bmp")));
        N_ImaFace2->load(console::dataPath(QStringLiteral("005.bmp")));
        N_ImaWork3.load(console::dataPath(QStringLiteral("001.bmp")));
        N_ImaWork7.load(console::dataPath(QStringLiteral("005.bmp")));
        N_ImaWork10.load(console::dataPath(QStringLiteral("009.bmp")));
    });
}

QString TN_FrmMain1::stage() const { return N_LabStage1->text(); }

void TN_FrmMain1::setStage(const QString& stage) { N_LabStage1->setText(stage); }

int TN_FrmMain1::stageNumber() const
{
    for (int s = 1; s <= 4; ++s)
        if (stage() == QString::number(s))
            return s;
    return 0;
}

void TN_FrmMain1::N_MenNext1Click() { stepStage(true); }

void TN_FrmMain1::R1Click() { stepStage(false); }

void TN_FrmMain1::stepStage(bool forward)
{
    changeStage([this, forward] {
        for (const StageStep& row : kStageRing) {
            if (stage() == QLatin1String(row.before)) {
                setStage(QLatin1String(forward ? row.next : row.previous));
                return;
            }
        }
    }, [this] { LoadStagePictures(); });
}

// Leaves whatever round is under way and waits at the stage the caption names.
void TN_FrmMain1::changeStage(const std::function<void()>& setCaption, const std::function<void()>& loadPictures)
{
    // A shuffle under way ends here: left running it would hand the player
    // a round that no flag knows about.
    N_TimEffect2->setEnabled(false);
    N_CntEffect1 = 0;
    N_MenNew1->setEnabled(true);
    // The round ends before the music and the pictures, which can fail: a
    // missing file must not leave a round half started behind its message.
    setResultPanelVisible(false);
    endRound();
    N_FlgFace1 = 0;
    N_FlgSolved1 = 0;
    N_FlgResults1 = 0;
    N_IntScore1 = 0;
    N_LabScore8->setText(QStringLiteral("0"));
    setCaption();
    console::stopMusic();
    loadPictures();
    N_ImaWork1.copyFrom(0, 0, N_ImaWork2, 0, 0, board::kSize, board::kSize);
    DrawSolvedBoard();
    N_TblCell1.resetToSolved();
}

// Stops the round's clocks and effects and hands the board back to its own click.
void TN_FrmMain1::endRound()
{
    DisableTiles();
    setRoundClocks(false);
    N_MenOption3->setEnabled(true);
    N_TimEffect1->setEnabled(false);
    N_TimBGM1->setEnabled(false);
    N_FlgRound1 = 0;
    N_FlgGame1 = 0;
}

void TN_FrmMain1::N_LabReset1Click()
{
    // Not while the opening shuffle runs: it would go on behind the question.
    if (N_FlgGame1 != 1 || shuffling())
        return;
    DisableTiles();
    N_ImaMain1->picture().copyFrom(0, 0, N_ImaWork2, 0, 0, board::kSize, board::kSize);
    N_ImaMain1->repaintNow();
    setRoundClocks(false);
    N_ImaLife1->setEnabled(false);
    if (platform::dialogs().confirm(this, QStringLiteral("ギブアップしますか？"))) {
        endRound();
        N_ImaMain1Click();
        return;
    }
    EnableTiles();
    N_ImaMain1->picture().copyFrom(0, 0, N_ImaWork1, 0, 0, board::kSize, board::kSize);
    N_ImaMain1->repaintNow();
    N_FlgPause1 = 0;
    setRoundClocks(true);
    N_ImaLife1->setEnabled(true);
}
