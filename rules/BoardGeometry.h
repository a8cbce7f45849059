#pragma once

#include "rules/ScreenGeometry.h"

// The board in its own coordinates: 324×324, cells numbered 0..35 column by column.
namespace board {

constexpr int kSize = screen::kBoard.width();
constexpr int kPiece = screen::kPiece;
constexpr int kPitch = screen::kCellPitch;
constexpr int kCells = 36;

constexpr int cellX(int cell) { return screen::pieceOrigin(cell / 6); }
constexpr int cellY(int cell) { return screen::pieceOrigin(cell % 6); }

} // namespace board
