#include "main/TN_FrmMain1.h"

#include "board/Geometry.h"

using namespace board;

namespace {

constexpr int kEscape = 27;
constexpr int kSpace = 32;

} // namespace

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

void TN_FrmMain1::FormKeyDown(int key)
{
    if (key == kEscape) {
        close();
        return;
    }
    // During the opening shuffle there is nothing to pause yet: the shuffle
    // would draw over the pause screen and start the clocks behind it.
    if (key != kSpace || N_FlgGame1 != 1 || shuffling())
        return;
    if (N_FlgPause1 == 0) {
        DisableTiles();
        platform::Surface& board = N_ImaMain1->picture();
        board.copyFrom(0, 0, N_ImaWork2, 0, 0, kSize, kSize);
        board.setBrushClear();
        board.setFontPointSize(80);
        board.setFontColor(QColor(255, 255, 255));
        board.textOut(35, 100, QStringLiteral("STOP"));
        N_ImaMain1->repaintNow();
        setRoundClocks(false);
        N_FlgPause1 = 1;
    } else {
        EnableTiles();
        ShowBoard();
        setRoundClocks(true);
        N_FlgPause1 = 0;
    }
}
