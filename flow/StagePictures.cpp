#include "main/TN_FrmMain1.h"

#include "console/Door.h"
#include "platform/system/AtomicFile.h"
#include "rules/BoardGeometry.h"
#include "rules/DataFiles.h"

#include <vector>

// Makes the pictures of the stage on the label the active set, through the
// working copies "Graphic0.bmp" .. "Graphic2.bmp".
void TN_FrmMain1::LoadStagePictures()
{
    showStagePictures(writeWorkingCopies(stageNumber()));
}

// Each picture starts from the default one, which a stage 0 keeps. The three
// working copies take their places together once all are written, so a
// failure leaves all three as they were.
TN_FrmMain1::StagePictureSet TN_FrmMain1::writeWorkingCopies(int stage)
{
    StagePictureSet pictures;
    platform::Surface bitmap(board::kSize, board::kSize);
    bitmap.load(console::dataPath(files::kTemplate));
    std::vector<platform::PreparedFile> copies;
    for (int picture = 1; picture <= 3; ++picture) {
        if (stage != 0)
            bitmap.load(console::dataPath(files::stagePicture(stage, picture)));
        const size_t i = static_cast<size_t>(picture - 1);
        copies.emplace_back(console::dataPath(files::kWorkingCopies[i]), bitmap.bmpData());
        pictures[i] = bitmap;
    }
    for (platform::PreparedFile& copy : copies)
        copy.commit();
    return pictures;
}

// Pictures already read cannot fail to show: the surfaces change together.
void TN_FrmMain1::showStagePictures(const StagePictureSet& pictures)
{
    N_ImaFace1->setPicture(pictures[0]);
    N_ImaFace2->setPicture(pictures[1]);
    N_ImaWork3.setImage(pictures[0].image());
    N_ImaWork7.setImage(pictures[1].image());
    N_ImaWork10.setImage(pictures[2].image());
    N_ImaWork1.copyFrom(0, 0, N_ImaWork2, 0, 0, board::kSize, board::kSize);
}
