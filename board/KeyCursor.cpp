#include "main/TN_FrmMain1.h"

#include "platform/accessibility/Accessibility.h"
#include "rules/KeyCodes.h"

// The keyboard's cursor stands in for the pointer: an arrow moves it and puts
// the spotlight on its cell, Return presses there.

void TN_FrmMain1::MoveKeyCursor(int key)
{
    if (phase() != board::Phase::Playing)
        return;
    N_IntKeyCell1 = board::cursorStep(N_IntKeyCell1, key);
    // Even at the edge the key was the last thing used: the frame comes to it.
    ImageMouseMove(N_IntKeyCell1 + 1);
    // A reader follows the cursor, not the spotlight's next tick.
    platform::announceChanges(N_ImaMain1);
}

void TN_FrmMain1::PickAtKeyCursor()
{
    if (phase() != board::Phase::Playing)
        return;
    const int k = N_IntKeyCell1 + 1;
    if (N_FlgSelect1 == 0) {
        // A first pick keeps the red frame the spotlight last drew: draw it
        // at the cursor first, as a pointer resting on the cell would have.
        ImageMouseMove(k);
        N_TimSpot1Timer();
    }
    ImageMouseDown(k);
}
