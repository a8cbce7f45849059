/*
 * Gives the window's timer, menu, mouse and flow handlers bodies that return at once, so events
 * wired to them change nothing; only the key handler acts.
 */
#include "main/TN_FrmMain1.h"

// Placeholders until the rounds land.
void TN_FrmMain1::FormKeyDown(int key)
{
    // 27 is the virtual key code of Escape, which keyPressEvent has already translated from Qt's
    // own value. close() leads to closeEvent, where FormClose can still keep the window open.
    if (key == 27)
        close();
}
void TN_FrmMain1::ImageMouseDown(int) {}
void TN_FrmMain1::ImageMouseMove(int) {}
void TN_FrmMain1::N_TimEffect1Timer() {}
void TN_FrmMain1::N_TimEffect2Timer() {}
void TN_FrmMain1::N_TimEffect3Timer() {}
void TN_FrmMain1::N_TimTimer1Timer() {}
void TN_FrmMain1::N_TimTimer2Timer() {}
void TN_FrmMain1::CheckComplete() {}
void TN_FrmMain1::SwitchPicture() {}
void TN_FrmMain1::N_ImaMain1Click() {}
void TN_FrmMain1::LoadStagePictures() {}
void TN_FrmMain1::N_MenNew1Click() {}
void TN_FrmMain1::N_MenNext1Click() {}
void TN_FrmMain1::R1Click() {}
void TN_FrmMain1::N_LabReset1Click() {}
void TN_FrmMain1::N_TimSpot1Timer() {}
void TN_FrmMain1::N_TimFace1Timer() {}
void TN_FrmMain1::ShowFaceCell(int, int) {}
void TN_FrmMain1::N_TimBGM1Timer() {}
void TN_FrmMain1::N_MenTool1Click() {}
void TN_FrmMain1::N_MenOption3Click() {}
