#include "main/TN_FrmMain1.h"

#include "rules/BoardGeometry.h"
#include "rules/Shuffle.h"

using namespace board;

// One scripted swap per tick; the last one hands the board to the player.
void TN_FrmMain1::N_TimEffect2Timer()
{
    const auto script = shuffleScript(N_IntEffectMode1);
    if (script.empty())
        return;
    const int k = ++N_CntEffect1;
    if (k < 1 || k > static_cast<int>(script.size()))
        return; // a step the script does not have
    const ShuffleStep& step = script[static_cast<size_t>(k - 1)];
    N_PosSelX1 = cellX(step.first);
    N_PosSelY1 = cellY(step.first);
    N_PosDstX1 = cellX(step.second);
    N_PosDstY1 = cellY(step.second);
    N_TblCell1.swap(step.first, step.second);
    const bool last = k == static_cast<int>(script.size());
    if (last)
        dispatch(RoundEvent::ShuffleDone);
    SwapCellPictures();
    // The spotlight keeps showing its last picture once a cell is selected;
    // a click before its first tick must find this round's board there.
    if (last) {
        N_ImaWork5.copyFrom(N_ImaWork1);
        // Once the board is drawn: a player who left meanwhile finds it covered.
        dispatch(RoundEvent::HandedOver);
    }
}
