#pragma once

#include <QImage>
#include <vector>

// The piece (1..36) of `stage` that each cell of a shown `board` holds, read
// from a screenshot; 0 where none matches. The last two rows and columns of a
// piece are left out: the spotlight frame may lie there.
std::vector<int> arrangement(const QImage& board, const QImage& stage);
