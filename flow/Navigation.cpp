/*
 * Moves between stages on request: a target caption is worked out, its pictures are obtained, and
 * both go to changeStage(), which leaves the round under way.
 */
#include "main/TN_FrmMain1.h"

#include "rules/StageRing.h"

// Stage 1 straight from its pictures, without the working copies.
void TN_FrmMain1::N_MenNew1Click()
{
    changeStage(QStringLiteral("1"), readStagePictures(1));
}

// The label's text is itself the stored stage: stageNumber() and stepStage() parse it, so it must
// stay a caption that stages understands.
QString TN_FrmMain1::stage() const { return N_LabStage1->text(); }

void TN_FrmMain1::setStage(const QString& stage) { N_LabStage1->setText(stage); }

int TN_FrmMain1::stageNumber() const { return stages::number(stage()); }

void TN_FrmMain1::N_MenNext1Click() { stepStage(true); }

void TN_FrmMain1::R1Click() { stepStage(false); }

void TN_FrmMain1::stepStage(bool forward)
{
    const QString caption = forward ? stages::next(stage()) : stages::previous(stage());
    changeStage(caption, writeWorkingCopies(stages::number(caption)));
}
