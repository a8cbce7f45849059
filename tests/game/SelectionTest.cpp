/*
 * Drives a started round through ImageMouseDown, ImageMouseMove and FormKeyDown and compares the
 * piece table, the picture on the screen and the working picture N_ImaWork1. A first click selects
 * a cell, a second click on another cell swaps the two pieces, and a second click on the same cell
 * lets go. Hovering, pausing and the spotlight timer are then checked against that selection
 * state.
 */
#include "tests/game/GameTest.h"

#include "rules/BoardGeometry.h"

using namespace board;

TEST_F(Game, TwoClicksSwapPiecesInTableAndPicture)
{
    startRound();
    const QImage stage = picture("001.bmp");
    // The table counts cells from 0 but the mouse handlers count targets from 1, so target 1 is
    // cell 0 and target 15 is cell 14.
    const int a = game->N_TblCell1[0], b = game->N_TblCell1[14];
    game->ImageMouseDown(1);
    EXPECT_EQ(game->N_FlgSelect1, 1);
    EXPECT_EQ(game->N_IntSelCell1, 0);
    game->ImageMouseDown(15);
    EXPECT_EQ(game->N_FlgSelect1, 0);
    EXPECT_EQ(game->N_TblCell1[0], b);
    EXPECT_EQ(game->N_TblCell1[14], a);
    EXPECT_TRUE(cellShows(shown(), 0, b, stage));
    EXPECT_TRUE(cellShows(shown(), 14, a, stage));
    EXPECT_TRUE(cellShows(game->N_ImaWork1.image(), 0, b, stage));
}

TEST_F(Game, TheSameCellTwiceOnlyDropsTheSelection)
{
    startRound();
    const QImage before = game->N_ImaWork1.image();
    const auto pieces = [this] { return std::vector<int>(game->N_TblCell1.pieces().begin(), game->N_TblCell1.pieces().end()); };
    const std::vector<int> table = pieces();
    game->ImageMouseDown(8);
    game->ImageMouseDown(8);
    EXPECT_EQ(game->N_FlgSelect1, 0);
    EXPECT_EQ(game->N_ImaWork1.image(), before);
    EXPECT_EQ(pieces(), table);
}

TEST_F(Game, PointerMovesRecordTheTargetForTheSelectionState)
{
    startRound();
    game->ImageMouseMove(8);
    EXPECT_EQ(game->N_IntHoverTile1, 8);
    EXPECT_EQ(game->N_IntHoverTile2, 0);
    game->ImageMouseDown(8);
    // The selecting click also clears the hover target of the unselected state; from here on moves
    // go to N_IntHoverTile2.
    EXPECT_EQ(game->N_IntHoverTile1, 0);
    game->ImageMouseMove(20);
    EXPECT_EQ(game->N_IntHoverTile1, 0);
    EXPECT_EQ(game->N_IntHoverTile2, 20);
}

TEST_F(Game, SpacePausesAndResumesKeepingClockGaugeAndSelection)
{
    startRound();
    tickClock(5);
    tickGauge(7);
    game->ImageMouseDown(3);
    game->FormKeyDown(32);
    EXPECT_EQ(game->N_FlgPause1, 1);
    EXPECT_FALSE(game->N_TimTimer1->enabled());
    EXPECT_FALSE(game->N_TimTimer2->enabled());
    EXPECT_FALSE(game->N_TimSpot1->enabled());
    EXPECT_FALSE(game->Image[0]->isEnabled());
    // The pieces are hidden behind the empty frame and a white "STOP".
    const QImage paused = shown();
    const QImage frame = picture("Window1.bmp");
    EXPECT_EQ(paused.copy(0, 0, 324, 90), frame.copy(0, 0, 324, 90));
    // Counts pixels that are white now but not in the frame, so white belonging to the frame
    // itself cannot pass for the text.
    int white = 0;
    for (int y = 100; y < 324; ++y)
        for (int x = 35; x < 324; ++x)
            white += paused.pixel(x, y) == qRgb(255, 255, 255) && frame.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(white, 500);

    game->FormKeyDown(32);
    EXPECT_EQ(game->N_FlgPause1, 0);
    EXPECT_TRUE(game->N_TimTimer1->enabled());
    EXPECT_TRUE(game->N_TimTimer2->enabled());
    EXPECT_TRUE(game->N_TimSpot1->enabled());
    EXPECT_TRUE(game->Image[0]->isEnabled());
    // Clock and gauge stand where the five and seven ticks before the pause left them, and target
    // 3 is still selected as cell 2.
    EXPECT_EQ(game->N_IntTime1, 295);
    EXPECT_EQ(game->N_IntGauge1, 593);
    EXPECT_EQ(game->N_FlgSelect1, 1);
    EXPECT_EQ(game->N_IntSelCell1, 2);
    EXPECT_EQ(shown(), game->N_ImaWork1.image());
}

TEST_F(Game, SpaceOutsideARoundDoesNothing)
{
    const QImage before = shown();
    game->FormKeyDown(32);
    EXPECT_EQ(game->N_FlgPause1, 0);
    EXPECT_EQ(shown(), before);
}

TEST_F(Game, SelectingBeforeTheFirstSpotlightTickShowsThisRoundsBoard)
{
    startRound();
    game->ImageMouseMove(1);
    game->ImageMouseDown(1);
    game->N_TimSpot1->fire();
    const QImage board = shown();
    const QImage main = picture("001.bmp");
    // Cells 20 and 35 are not the clicked one, so they tell whether the tick repainted the rest of
    // the board from an older picture.
    EXPECT_TRUE(cellShows(board, 20, game->N_TblCell1[20], main));
    EXPECT_TRUE(cellShows(board, 35, game->N_TblCell1[35], main));
}
