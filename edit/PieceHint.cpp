#include "edit/PieceHint.h"

#include "rules/BoardGeometry.h"

#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>

namespace edit {
namespace {

// Thresholds tried on the game's own stage pictures, at full size and seen
// through a half-size preview (none may raise the hint), and on skies, a
// smooth gradient with a camera's grain (which must): a sky's mean step
// between neighbouring pixels stays near 1.
constexpr double kPlainDetail = 3.0;
// Quarter colours within this many levels on every channel look the same at a glance.
constexpr double kSameColour = 12.0;
// A quarter of the board.
constexpr int kTooManyLookalikes = 9;

struct Piece {
    std::array<double, 12> quarters{}; // mean red, green, blue of each quarter
    double detail = 0;                 // mean luminance step between neighbours
};

int luma(QRgb p) { return (299 * qRed(p) + 587 * qGreen(p) + 114 * qBlue(p)) / 1000; }

Piece measure(const QImage& picture, int left, int top)
{
    Piece piece;
    const int n = board::kPiece, half = n / 2;
    double steps = 0;
    for (int y = 0; y < n; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(top + y)) + left;
        const auto* below = y + 1 < n ? reinterpret_cast<const QRgb*>(picture.constScanLine(top + y + 1)) + left : nullptr;
        for (int x = 0; x < n; ++x) {
            const QRgb p = line[x];
            const int q = 3 * (2 * (y / half) + x / half);
            piece.quarters[q] += qRed(p);
            piece.quarters[q + 1] += qGreen(p);
            piece.quarters[q + 2] += qBlue(p);
            if (x + 1 < n)
                steps += std::abs(luma(p) - luma(line[x + 1]));
            if (below)
                steps += std::abs(luma(p) - luma(below[x]));
        }
    }
    for (double& q : piece.quarters)
        q /= half * half;
    piece.detail = steps / (2.0 * n * (n - 1));
    return piece;
}

bool sameColours(const Piece& a, const Piece& b)
{
    for (size_t k = 0; k < a.quarters.size(); ++k)
        if (std::abs(a.quarters[k] - b.quarters[k]) > kSameColour)
            return false;
    return true;
}

} // namespace

bool PieceLikeness::tooAlike() const { return lookalikes >= kTooManyLookalikes; }

PieceLikeness pieceLikeness(const QImage& stagePicture)
{
    if (stagePicture.isNull())
        return {};
    // Measured at the board's size, whatever side the picture was framed at.
    const QSize side(board::kSize, board::kSize);
    const QImage picture = (stagePicture.size() == side ? stagePicture
                                                        : stagePicture.scaled(side, Qt::IgnoreAspectRatio,
                                                                              Qt::SmoothTransformation))
                               .convertToFormat(QImage::Format_RGB32);
    std::array<Piece, board::kCells> pieces;
    for (int cell = 0; cell < board::kCells; ++cell)
        pieces[cell] = measure(picture, board::cellX(cell), board::cellY(cell));
    PieceLikeness result;
    for (int i = 0; i < board::kCells; ++i) {
        if (pieces[i].detail >= kPlainDetail)
            continue;
        for (int j = 0; j < board::kCells; ++j)
            if (j != i && pieces[j].detail < kPlainDetail && sameColours(pieces[i], pieces[j])) {
                ++result.lookalikes;
                break;
            }
    }
    return result;
}

QString pieceHintText()
{
    return QCoreApplication::translate("PieceHint", "ピースが似ていて見分けにくい画像です。枠を動かすか広げてください");
}

} // namespace edit
