#include "main/TN_FrmMain1.h"

#include "presentation/Unseen.h"

#include "platform/Exposure.h"

// Nothing is drawn that nobody sees: while the window is minimized or hidden
// the face, the spotlight, the pulse, the wipe and the debug view wait where
// they are, and go on when it is shown again. The debug view, a view of the
// game for testers, waits with the game's window. The round's clocks and the
// music are not theirs to stop.
void presentation::holdDrawingWhileUnseen(TN_FrmMain1* game)
{
    new platform::ExposureWatch(game, [game](bool seen) {
        for (platform::Timer* t : {game->N_TimFace1, game->N_TimSpot1, game->N_TimEffect1, game->N_TimEffect3,
                                   game->N_TimDebug1})
            t->setHeld(!seen);
    });
}
