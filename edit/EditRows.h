#pragma once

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
    {1, "001.bmp", 2, 1},
    {2, "005.bmp", 3, 1},
    {3, "002.bmp", 4, 1},
    {4, "006.bmp", 5, 1},
    {5, "003.bmp", 6, 1},
    {6, "007.bmp", 7, 1},
    {7, "004.bmp", 8, 1},
    {8, "008.bmp", 9, 1},
    {9, "009.bmp", 2, 2},
    {10, "010.bmp", 4, 2},
    {11, "011.bmp", 6, 2},
    {12, "012.bmp", 8, 2},
}};

// The picture every written file starts from, and so takes its size from.
inline constexpr const char* kTemplate = "OrvanelCutterB2.bmp";

} // namespace edit
