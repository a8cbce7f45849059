#pragma once

// The game knows keys by their virtual key codes, whatever the keyboard.
namespace keys {

constexpr int kReturn = 13; // the main Return key and the keypad's Enter alike
constexpr int kEscape = 27;
constexpr int kSpace = 32;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;

constexpr bool isArrow(int key) { return key >= kLeft && key <= kDown; }

} // namespace keys

namespace board {

// The cell an arrow key moves the keyboard cursor to from `cell` (cells go
// column by column): the next cell that way, or `cell` itself at the edge.
constexpr int cursorStep(int cell, int key)
{
    const int column = cell / 6, row = cell % 6;
    switch (key) {
    case keys::kLeft: return column > 0 ? cell - 6 : cell;
    case keys::kRight: return column < 5 ? cell + 6 : cell;
    case keys::kUp: return row > 0 ? cell - 1 : cell;
    case keys::kDown: return row < 5 ? cell + 1 : cell;
    default: return cell;
    }
}

} // namespace board
