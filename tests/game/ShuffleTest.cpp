/*
 * Runs the shuffle by firing N_TimEffect2 by hand, one tick at a time, and checks the piece table
 * against fixed arrangements. A click on the board starts the timer and N_IntEffectMode1 picks how
 * much is shuffled. The tick that finishes a full or short shuffle stops that timer and starts the
 * round's clock.
 */
#include "tests/game/GameTest.h"
#include "tests/support/GoldenShuffle.h"

#include <QAction>
#include <vector>

namespace {

std::vector<int> table(const TN_FrmMain1* game)
{
    const auto pieces = game->N_TblCell1.pieces();
    return {pieces.begin(), pieces.end()};
}

} // namespace

TEST_F(Game, FullShuffleGivesTheGoldenArrangementOnBoardAndTable)
{
    game->N_ImaMain1Click();
    ASSERT_TRUE(game->N_TimEffect2->enabled());
    // Ticks 1 to 21 advance the counter while the board stays locked; the 22nd ends the shuffle
    // and sets the counter back to 0.
    for (int tick = 1; tick < 22; ++tick) {
        game->N_TimEffect2->fire();
        ASSERT_EQ(game->N_CntEffect1, tick);
        ASSERT_FALSE(game->Image[0]->isEnabled()) << "targets enabled at tick " << tick;
        ASSERT_FALSE(game->N_TimTimer1->enabled());
    }
    game->N_TimEffect2->fire();
    EXPECT_EQ(table(game), kGoldenShuffle);
    const QImage stage = picture("001.bmp");
    for (int i = 0; i < 36; ++i)
        EXPECT_TRUE(cellShows(shown(), i, kGoldenShuffle[i], stage)) << "cell " << i;

    // The last step hands the board to the player.
    EXPECT_EQ(game->N_CntEffect1, 0);
    EXPECT_FALSE(game->N_TimEffect2->enabled());
    EXPECT_TRUE(game->N_TimTimer1->enabled());
    EXPECT_TRUE(game->N_TimTimer2->enabled());
    EXPECT_TRUE(game->N_TimSpot1->enabled());
    EXPECT_TRUE(game->N_MenNew1->isEnabled());
    for (auto* target : game->Image)
        EXPECT_TRUE(target->isEnabled());
}

TEST_F(Game, EveryRoundStartsFromTheSameArrangement)
{
    startRound();
    game->N_LabReset1Click(); // give up: Yes
    // The shuffle's last tick disables its own timer, which is what ends this loop.
    while (game->N_TimEffect2->enabled())
        game->N_TimEffect2->fire();
    EXPECT_EQ(table(game), kGoldenShuffle);
}

TEST_F(Game, ShortShuffleMovesOnlyFourPieces)
{
    game->N_ImaMain1Click();
    // Set after the click that starts the timer and before the first tick, so that tick already
    // finds mode 1.
    game->N_IntEffectMode1 = 1;
    game->N_TimEffect2->fire();
    EXPECT_TRUE(game->N_TimEffect2->enabled());
    game->N_TimEffect2->fire();
    EXPECT_FALSE(game->N_TimEffect2->enabled());
    std::vector<int> expected(36);
    for (int i = 0; i < 36; ++i)
        expected[i] = i + 1;
    // Pieces are numbered from 1: cells 0 and 14 trade pieces 1 and 15, cells 25 and 35 trade
    // pieces 26 and 36.
    std::swap(expected[0], expected[14]);
    std::swap(expected[25], expected[35]);
    EXPECT_EQ(table(game), expected);
    EXPECT_TRUE(game->N_TimTimer1->enabled());
}

TEST_F(Game, UnknownEffectModeShufflesNothing)
{
    game->N_ImaMain1Click();
    game->N_IntEffectMode1 = 2;
    game->N_TimEffect2->fire();
    EXPECT_EQ(game->N_CntEffect1, 0);
    EXPECT_EQ(game->N_TblCell1[0], 1);
}
