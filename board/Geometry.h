#pragma once

// The board: 324×324, 6×6 pieces of 50×50, 4-pixel gaps and 2-pixel margins.
// Cells are numbered 0..35 column by column.
namespace board {

constexpr int kSize = 324;
constexpr int kPiece = 50;
constexpr int kPitch = 54;
constexpr int kCells = 36;
constexpr int kLeft = 158; // the board's place in the client area
constexpr int kTop = 88;

constexpr int cellX(int cell) { return 2 + kPitch * (cell / 6); }
constexpr int cellY(int cell) { return 2 + kPitch * (cell % 6); }

} // namespace board
