#include "main/TN_FrmMain1.h"

#include "console/Door.h"
#include "rules/BoardGeometry.h"
#include "rules/DataFiles.h"

// Makes the pictures of the stage on the label the active set, through the
// working copies "Graphic0.bmp" .. "Graphic2.bmp".
void TN_FrmMain1::LoadStagePictures()
{
    const int number = stageNumber();

    platform::Surface bitmap(board::kSize, board::kSize);
    bitmap.load(console::dataPath(files::kTemplate));
    for (int picture = 1; picture <= 3; ++picture) {
        if (number != 0)
            bitmap.load(console::dataPath(files::stagePicture(number, picture)));
        bitmap.saveBmp(console::dataPath(files::kWorkingCopies[static_cast<size_t>(picture - 1)]));
    }

    N_ImaFace1->load(console::dataPath(files::kWorkingCopies[0]));
    N_ImaFace2->load(console::dataPath(files::kWorkingCopies[1]));
    N_ImaWork3.load(console::dataPath(files::kWorkingCopies[0]));
    N_ImaWork7.load(console::dataPath(files::kWorkingCopies[1]));
    N_ImaWork10.load(console::dataPath(files::kWorkingCopies[2]));
    N_ImaWork1.copyFrom(0, 0, N_ImaWork2, 0, 0, board::kSize, board::kSize);
}
