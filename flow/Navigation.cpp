#include "main/TN_FrmMain1.h"

#include "console/Door.h"
#include "rules/DataFiles.h"
#include "rules/StageRing.h"

void TN_FrmMain1::N_MenNew1Click()
{
    changeStage([this] {
        setStage(QStringLiteral("1"));
    }, [this] {
        N_ImaFace1->load(console::dataPath(files::stagePicture(1, 1)));
        N_ImaFace2->load(console::dataPath(files::stagePicture(1, 2)));
        N_ImaWork3.load(console::dataPath(files::stagePicture(1, 1)));
        N_ImaWork7.load(console::dataPath(files::stagePicture(1, 2)));
        N_ImaWork10.load(console::dataPath(files::stagePicture(1, 3)));
    });
}

QString TN_FrmMain1::stage() const { return N_LabStage1->text(); }

void TN_FrmMain1::setStage(const QString& stage) { N_LabStage1->setText(stage); }

int TN_FrmMain1::stageNumber() const { return stages::number(stage()); }

void TN_FrmMain1::N_MenNext1Click() { stepStage(true); }

void TN_FrmMain1::R1Click() { stepStage(false); }

void TN_FrmMain1::stepStage(bool forward)
{
    changeStage([this, forward] {
        setStage(forward ? stages::next(stage()) : stages::previous(stage()));
    }, [this] { LoadStagePictures(); });
}
