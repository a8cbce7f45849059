#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace board {

// The board table: entries 0..35 hold the piece on each cell (cell i's own
// piece is i + 1), 36 the selected cell, 37 the spare of a swap, 38 the round
// clock and 39 the gauge.
class Table {
public:
    static constexpr int kCells = 36;
    static constexpr int kSelectedCell = 36;
    static constexpr int kSpare = 37;
    static constexpr int kClock = 38;
    static constexpr int kGauge = 39;

    int32_t& operator[](int i) { return entries_[static_cast<size_t>(i)]; }
    int32_t operator[](int i) const { return entries_[static_cast<size_t>(i)]; }

    // The pieces on cells 0..35.
    std::span<const int32_t, kCells> pieces() const { return std::span<const int32_t, kCells>(entries_.data(), kCells); }

    // Every piece on its own cell.
    void resetToSolved()
    {
        for (int i = 0; i < kCells; ++i)
            entries_[static_cast<size_t>(i)] = i + 1;
    }

    // Exchanges the pieces of two cells through the spare entry.
    void swap(int a, int b)
    {
        (*this)[kSpare] = (*this)[b];
        (*this)[b] = (*this)[a];
        (*this)[a] = (*this)[kSpare];
    }

    bool isSolved() const
    {
        for (int i = 0; i < kCells; ++i)
            if (entries_[static_cast<size_t>(i)] != i + 1)
                return false;
        return true;
    }

private:
    std::array<int32_t, 40> entries_{};
};

} // namespace board
