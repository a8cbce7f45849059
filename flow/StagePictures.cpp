#include "main/TN_FrmMain1.h"

#include "console/TN_FrmSystem1.h"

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
    const QString& dir = N_FrmSystem1->N_StrPath1;
    const QString caption = N_LabStage1->text();
    int stage = 0;
    for (int s = 1; s <= 4; ++s)
        if (caption == QString::number(s))
            stage = s;

    platform::Surface bitmap(324, 324);
    bitmap.load(dir + QStringLiteral("OrvanelCutterB2.bmp"));
    for (int picture = 1; picture <= 3; ++picture) {
        if (stage != 0)
            bitmap.load(dir + stagePictureName(stage, picture));
        bitmap.saveBmp(dir + QStringLiteral("Graphic%1.bmp").arg(picture - 1));
    }

    N_ImaFace1->load(dir + QStringLiteral("Graphic0.bmp"));
    N_ImaFace2->load(dir + QStringLiteral("Graphic1.bmp"));
    N_ImaWork3.load(dir + QStringLiteral("Graphic0.bmp"));
    N_ImaWork7.load(dir + QStringLiteral("Graphic1.bmp"));
    N_ImaWork10.load(dir + QStringLiteral("Graphic2.bmp"));
    N_ImaWork1.copyFrom(0, 0, N_ImaWork2, 0, 0, 324, 324);
}
