#include "main/TN_FrmMain1.h"

#include "presentation/SpotlightFrame.h"
#include "rules/BoardGeometry.h"

namespace {

void drawFrame(platform::Surface& surface, QColor colour, int target)
{
    surface.setPenColor(colour);
    surface.setBrushClear();
    if (target < 1 || target > board::kCells)
        return;
    for (const auto& o : presentation::spotlightFrame(target))
        surface.rectangle(o.x1, o.y1, o.x2, o.y2);
}

} // namespace

// Red frame over the hovered cell; once a cell is selected, that last red
// frame stays and a white one follows the pointer. A tick whose pointer cell
// and pictures are as the last one left them would draw the same pixels again,
// so it draws nothing.
void TN_FrmMain1::N_TimSpot1Timer()
{
    using board::kSize;
    if (spotlightDrawn_ == spotlightInputs())
        return;
    if (N_FlgSelect1 == 0) {
        N_ImaWork5.copyFrom(0, 0, N_ImaWork1, 0, 0, kSize, kSize);
        drawFrame(N_ImaWork5, QColor(255, 0, 0), N_IntHoverTile1);
        N_ImaMain1->picture().copyFrom(0, 0, N_ImaWork5, 0, 0, kSize, kSize);
    } else {
        N_ImaWork6.copyFrom(0, 0, N_ImaWork5, 0, 0, kSize, kSize);
        drawFrame(N_ImaWork6, QColor(255, 255, 255), N_IntHoverTile2);
        N_ImaMain1->picture().copyFrom(0, 0, N_ImaWork6, 0, 0, kSize, kSize);
    }
    N_ImaMain1->repaintNow();
    spotlightDrawn_ = spotlightInputs();
}

TN_FrmMain1::SpotlightInputs TN_FrmMain1::spotlightInputs() const
{
    return {N_FlgSelect1,
            N_FlgSelect1 == 0 ? N_IntHoverTile1 : N_IntHoverTile2,
            {N_ImaWork1.revision(), N_ImaWork5.revision(), N_ImaWork6.revision(),
             N_ImaMain1->picture().revision()}};
}
