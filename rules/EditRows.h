#pragma once

#include "rules/DataFiles.h"

#include <array>

namespace edit {

// One file box of the edit screen: the box (`Edit`n), the stage picture it
// replaces, the picker beside it (`N_LabButton`n) and the page it is on.
// Listed in the order the set is written.
struct EditRow {
    int box;
    const char* target;
    int picker;
    int page;
};

inline constexpr std::array<EditRow, 12> kEditRows = {{
    {1, files::kStagePictures[0].data(), 2, 1},
    {2, files::kStagePictures[4].data(), 3, 1},
    {3, files::kStagePictures[1].data(), 4, 1},
    {4, files::kStagePictures[5].data(), 5, 1},
    {5, files::kStagePictures[2].data(), 6, 1},
    {6, files::kStagePictures[6].data(), 7, 1},
    {7, files::kStagePictures[3].data(), 8, 1},
    {8, files::kStagePictures[7].data(), 9, 1},
    {9, files::kStagePictures[8].data(), 2, 2},
    {10, files::kStagePictures[9].data(), 4, 2},
    {11, files::kStagePictures[10].data(), 6, 2},
    {12, files::kStagePictures[11].data(), 8, 2},
}};

} // namespace edit
