#include "main/TN_FrmMain1.h"

#include "rules/BoardGeometry.h"

#include <QCheckBox>

namespace {

const QColor kWarningPanel(68, 68, 84);
constexpr int kPulseStep = 15;

} // namespace

void TN_FrmMain1::fillWarningPanel()
{
    N_ImaEffect1.setBrushColor(kWarningPanel);
    N_ImaEffect1.fillRect(0, 0, screen::kDanger.width(), screen::kDanger.height());
}

// The "DANGER" pulse: red rises to 240 and falls back to 15, 15 a tick.
void TN_FrmMain1::N_TimEffect1Timer()
{
    N_IntPulse1 += N_FlgPulseDown1 == 0 ? kPulseStep : -kPulseStep;
    fillWarningPanel();
    N_ImaEffect1.setBrushClear();
    N_ImaEffect1.setFontPointSize(16);
    // Narrowed so the whole word fits its 80-pixel panel in our face.
    N_ImaEffect1.setFontStretch(85);
    N_ImaEffect1.setFontColor(QColor(N_IntPulse1, 30, 30));
    N_ImaEffect1.textOut(0, 0, QStringLiteral("DANGER"));
    N_ImaEffect2->picture().copyFrom(0, 0, N_ImaEffect1, 0, 0, screen::kDanger.width(), screen::kDanger.height());
    N_ImaEffect2->repaintNow();
    if (N_IntPulse1 >= 230)
        N_FlgPulseDown1 = 1;
    if (N_IntPulse1 <= 20)
        N_FlgPulseDown1 = 0;
}

// The finished picture rolls down over the board, 5 rows a tick. A stage with
// its option ticked reveals its third picture instead.
void TN_FrmMain1::N_TimEffect3Timer()
{
    N_IntScanY1 += 5;
    if (const int s = stageNumber(); s != 0) {
        const platform::Surface& shown = N_FlgAltPicture1 == 0 ? N_ImaWork3 : N_ImaWork7;
        const platform::Surface& source = CheckBox[s - 1]->isChecked() ? N_ImaWork10 : shown;
        N_ImaMain1->picture().copyFrom(0, 0, source, 0, 0, board::kSize, N_IntScanY1);
    }
    N_ImaMain1->repaintNow();
    if (N_IntScanY1 >= board::kSize) {
        N_TimEffect3->setEnabled(false);
        N_IntScanY1 = 0;
    }
}
