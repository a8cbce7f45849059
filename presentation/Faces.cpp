/*
 * Plays the face animation: each timer tick raises a count, and the frame listed for that count is
 * copied from the sprite sheet and painted.
 */
#include "main/TN_FrmMain1.h"

#include "rules/FaceLoops.h"

using namespace faces;

void TN_FrmMain1::ShowFaceCell(int x, int y)
{
    N_ImaCast1->picture().copyFrom(0, 0, N_ImaCast2, x, y, 60, 45);
    N_ImaCast1->repaintNow();
}

void TN_FrmMain1::N_TimFace1Timer()
{
    ++N_CntFace1;
    const std::span<const FaceFrame> loop = faceLoop(N_FlgFace1);
    for (const FaceFrame& frame : loop) {
        if (frame.tick != N_CntFace1)
            continue;
        ShowFaceCell(frame.x, frame.y);
        // Compared by address, so a repeated picture earlier in the loop does not restart it.
        if (&frame == &loop.back())
            N_CntFace1 = 0;
        return;
    }
}
