#include "main/TN_FrmMain1.h"

#include "board/Geometry.h"
#include "console/Door.h"

namespace {

// Picture k (1..3) of stage s (1..4) is file number 4 × (k − 1) + s.
QString stagePictureName(int stage, int picture)
{
    return QStringLiteral("%1.bmp").arg(4 * (picture - 1) + stage, 3, 10, QLatin1Char('0'));
}

} // namespace

// Makes the pictures of the stage on the label the active set, through the
// working copies "Graphic0.bmp" .. "Graphic2.bmp".
void TN_FrmMain1::LoadStagePictures()
{
    const int number = stageNumber();

    platform::Surface bitmap(board::kSize, board::kSize);
    bitmap.load(console::dataPath(QStringLiteral("OrvanelCutterB2.bmp")));
    for (int picture = 1; picture <= 3; ++picture) {
        if (number != 0)
            bitmap.load(console::dataPath(stagePictureName(number, picture)));
        bitmap.saveBmp(console::dataPath(QStringLiteral("Graphic%1.bmp").arg(picture - 1)));
    }

    N_ImaFace1->load(console::dataPath(QStringLiteral("Graphic0.bmp")));
    N_ImaFace2->load(console::dataPath(QStringLiteral("Graphic1.bmp")));
    N_ImaWork3.load(console::dataPath(QStringLiteral("Graphic0.bmp")));
    N_ImaWork7.load(console::dataPath(QStringLiteral("Graphic1.bmp")));
    N_ImaWork10.load(console::dataPath(QStringLiteral("Graphic2.bmp")));
    N_ImaWork1.copyFrom(0, 0, N_ImaWork2, 0, 0, board::kSize, board::kSize);
}
