#include "main/TN_FrmMain1.h"

#include "console/Door.h"
#include "platform/audio/SoundEffects.h"
#include "rules/DataFiles.h"

#include <QAction>

// The warning sound of the last seconds of a round.
void TN_FrmMain1::N_TimBGM1Timer() { platform::soundEffects().playAsync(files::kWarningSound); }

void TN_FrmMain1::N_MenTool1Click()
{
    if (fullScreen())
        LeaveFullScreen();
    makeBgmPathAbsolute();
    console::show(this);
}

void TN_FrmMain1::N_MenOption3Click()
{
    const bool shown = !N_MenOption3->isChecked();
    N_MenOption3->setChecked(shown);
    N_ImaFace1->setVisible(shown);
    N_ImaFace2->setVisible(shown);
}
