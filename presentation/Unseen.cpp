#include "main/TN_FrmMain1.h"

#include "presentation/Unseen.h"

#include "platform/display/Exposure.h"

#include <array>

// Nothing is drawn that nobody sees: while the window is minimized or hidden
// the face, the spotlight, the pulse, the wipe and the debug view wait where
// they are, and go on when it is shown again. The debug view, a view of the
// game for testers, waits with the game's window. The round's clocks and the
// music are not theirs to stop.
void presentation::holdDrawingWhileUnseen(TN_FrmMain1* game)
{
    // The timers, not the window, are held: the window's own teardown hides it
    // after its members are gone, while its timers still live.
    const std::array<platform::Timer*, 5> drawing{game->N_TimFace1, game->N_TimSpot1, game->N_TimEffect1,
                                                  game->N_TimEffect3, game->N_TimDebug1};
    new platform::ExposureWatch(game, [drawing](bool seen) {
        for (platform::Timer* t : drawing)
            t->setHeld(!seen);
    });
}
