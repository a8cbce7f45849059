#include "main/TN_FrmMain1.h"

#include "platform/accessibility/Accessibility.h"
#include "rules/BoardGeometry.h"

using namespace board;

// Every button acts alike: the first press selects a cell, the second swaps.
void TN_FrmMain1::ImageMouseDown(int k)
{
    const int cell = k - 1;
    N_IntHoverTile1 = 0;
    N_IntHoverTile2 = 0;
    if (N_FlgSelect1 == 0) {
        N_PosSelX1 = cellX(cell);
        N_PosSelY1 = cellY(cell);
        N_IntSelCell1 = cell;
        N_FlgSelect1 = 1;
        // Nothing is drawn, so a reader is told here.
        platform::announceChanges(N_ImaMain1);
        return;
    }
    N_PosDstX1 = cellX(cell);
    N_PosDstY1 = cellY(cell);
    SwapCellPictures();
    N_TblCell1.swap(N_IntSelCell1, cell);
    N_FlgSelect1 = 0;
}

// Only records the target; the spotlight draws the frame on its next tick.
void TN_FrmMain1::ImageMouseMove(int k)
{
    if (N_FlgSelect1 == 1)
        N_IntHoverTile2 = k;
    else
        N_IntHoverTile1 = k;
}
