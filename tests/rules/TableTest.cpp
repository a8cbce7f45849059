#include "rules/Shuffle.h"
#include "rules/Table.h"
#include "tests/support/GoldenShuffle.h"

#include <gtest/gtest.h>
#include <vector>

using board::Table;

namespace {

std::vector<int> pieces(const Table& t) { return {t.pieces().begin(), t.pieces().end()}; }

Table solved()
{
    Table t;
    t.resetToSolved();
    return t;
}

} // namespace

TEST(Table, ResetPutsEveryPieceHomeAndLeavesTheOtherEntries)
{
    Table t;
    // Entry 37 is left out because swap() uses it as its spare.
    t[36] = 7;
    t[38] = 300;
    t[39] = 600;
    EXPECT_FALSE(t.isSolved());
    t.resetToSolved();
    EXPECT_TRUE(t.isSolved());
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(t[i], i + 1) << "cell " << i;
    EXPECT_EQ(t[36], 7);
    EXPECT_EQ(t[38], 300);
    EXPECT_EQ(t[39], 600);
}

TEST(Table, SwapExchangesTwoCellsThroughTheSpareEntry)
{
    Table t = solved();
    t.swap(0, 14);
    EXPECT_EQ(t[0], 15);
    EXPECT_EQ(t[14], 1);
    // Cell 14's old piece, 15, went through the spare; cell 0's piece 1 did not.
    EXPECT_EQ(t[37], 15); // the spare keeps what went through it
    EXPECT_FALSE(t.isSolved());
    t.swap(14, 0);
    EXPECT_TRUE(t.isSolved());
}

TEST(Table, SwappingACellWithItselfChangesNothing)
{
    Table t = solved();
    t.swap(8, 8);
    EXPECT_TRUE(t.isSolved());
}

// The selected cell, the swap's spare entry, the clock and the gauge share the
// table with the pieces but say nothing of whether the picture is whole.
TEST(Table, EntriesAfterThePiecesDoNotCountTowardsSolved)
{
    Table t = solved();
    t[Table::kSelectedCell] = 5;
    t[37] = 7;
    t[Table::kClock] = 120;
    t[Table::kGauge] = 599;
    EXPECT_TRUE(t.isSolved());
}

TEST(Table, OneMisplacedPairAnywhereIsNotSolved)
{
    // The pairs touch both ends and the middle, so a check that stopped one cell short would fail
    // here.
    for (const auto& [a, b] : std::vector<std::pair<int, int>>{{0, 1}, {34, 35}, {0, 35}, {17, 18}}) {
        Table t = solved();
        t.swap(a, b);
        EXPECT_FALSE(t.isSolved()) << a << "," << b;
    }
}

// The full opening shuffle, step by step on the model, gives the golden arrangement.
TEST(Table, FullShuffleScriptGivesTheGoldenArrangement)
{
    Table t = solved();
    for (const board::ShuffleStep& step : board::shuffleScript(0))
        t.swap(step.first, step.second);
    EXPECT_EQ(pieces(t), kGoldenShuffle);
    EXPECT_FALSE(t.isSolved());
}
