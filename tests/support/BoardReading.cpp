/*
 * Compares each shown cell with every stage piece and keeps the closest, accepting only a mean
 * difference below 1.0.
 */
#include "tests/support/BoardReading.h"

#include "rules/BoardGeometry.h"
#include "tests/support/PictureDifference.h"

std::vector<int> arrangement(const QImage& board, const QImage& stage)
{
    std::vector<int> pieces(board::kCells, 0);
    for (int cell = 0; cell < board::kCells; ++cell) {
        const QImage shown = board.copy(board::cellX(cell), board::cellY(cell), 48, 48);
        double best = 255;
        for (int p = 1; p <= board::kCells; ++p) {
            const double d = meanDifference(shown, stage.copy(board::cellX(p - 1), board::cellY(p - 1), 48, 48));
            // On a tie the lower piece number stays. Nothing stops two cells from reporting the
            // same piece.
            if (d < best && d < 1.0) {
                best = d;
                pieces[cell] = p;
            }
        }
    }
    return pieces;
}
