#include "main/TN_FrmMain1.h"

#include "platform/widgets/Centring.h"
#include "presentation/TN_FrmDebug1.h"

#include <QAction>

namespace {

// Where the debug view writes its texts and values.
constexpr int kLegendX = 5;
constexpr int kValueX = 105;
constexpr int kCellsTop = 53;
constexpr int kCellPitch = 10;

} // namespace

void TN_FrmMain1::N_MenDebug1Click()
{
    if (N_MenDebug1->isChecked()) {
        N_TimDebug1->setEnabled(false);
        N_FrmDebug1->hide();
        N_MenDebug1->setChecked(false);
    } else {
        N_TimDebug1->setEnabled(true);
        // Its first showing is centred on the monitor that shows the game.
        if (!N_FrmDebug1->centred) {
            platform::keepCentred(N_FrmDebug1, this);
            N_FrmDebug1->centred = true;
        }
        N_FrmDebug1->show();
        N_MenDebug1->setChecked(true);
    }
}

// The live board table, the round clock and the life gauge.
void TN_FrmMain1::N_TimDebug1Timer()
{
    platform::Surface& canvas = N_FrmDebug1->N_ImaDebug1->picture();
    canvas.setBrushColor(Qt::black);
    // Wipes the last tick's text; a shorter number would otherwise leave old digits behind.
    canvas.fillRect(0, 0, 600, 600);
    canvas.setBrushClear();
    canvas.setFontPointSize(9);
    canvas.setFontColor(QColor(255, 255, 255));
    canvas.textOut(kLegendX, 3, QStringLiteral("Time limit"));
    canvas.textOut(kValueX, 3, QString::number(N_IntTime1));
    canvas.textOut(kLegendX, 23, QStringLiteral("Life1"));
    canvas.textOut(kValueX, 23, QString::number(N_IntGauge1));
    canvas.textOut(kLegendX, 33, QStringLiteral("Life2"));
    // One row per cell, from y = 53 down to 53 + 10 * 35 = 403.
    for (int i = 0; i < 36; ++i)
        canvas.textOut(kLegendX, kCellsTop + kCellPitch * i, QString::number(N_TblCell1[i]));
    N_FrmDebug1->N_ImaDebug1->repaintNow();
}
