/*
 * Two menu commands: one leaves full screen before handing over to the console, the other shows or
 * hides both face pictures.
 */
#include "main/TN_FrmMain1.h"

#include "console/Door.h"

#include <QAction>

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
