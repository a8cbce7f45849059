#pragma once

#include <vector>

// The pieces on cells 0..35 after the full opening shuffle: every round of the
// normal mode starts from this arrangement.
inline const std::vector<int> kGoldenShuffle = {15, 33, 18, 21, 27, 22, 30, 12, 29, 16, 25, 34, 7, 20, 1, 31, 28, 3,
                                                32, 14, 4, 2, 8, 10, 11, 36, 5, 17, 9, 35, 24, 19, 6, 23, 13, 26};
