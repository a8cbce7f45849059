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

TN_FrmMain1::StagePictureSet TN_FrmMain1::readStagePictures(int stage)
{
    StagePictureSet pictures;
    for (int picture = 1; picture <= 3; ++picture)
        pictures[static_cast<size_t>(picture - 1)].load(console::dataPath(files::stagePicture(stage, picture)));
    return pictures;
}

// A stage 0 shows the default picture three times; the default is read for
// every stage all the same. The three working copies take their places
// together once all are written, so a failure leaves all three as they were.
TN_FrmMain1::StagePictureSet TN_FrmMain1::writeWorkingCopies(int stage)
{
    platform::Surface fallback(board::kSize, board::kSize);
    fallback.load(console::dataPath(files::kTemplate));
    const StagePictureSet pictures = stage == 0 ? StagePictureSet{fallback, fallback, fallback} : readStagePictures(stage);
    std::vector<platform::PreparedFile> copies;
    for (size_t i = 0; i < pictures.size(); ++i)
        copies.emplace_back(console::dataPath(files::kWorkingCopies[i]), pictures[i].bmpData());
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
    copyEmptyFrame(N_ImaWork1);
}
