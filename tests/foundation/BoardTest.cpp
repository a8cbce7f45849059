#include "main/TN_FrmMain1.h"
#include "platform/widgets/ClickTargets.h"
#include "rules/BoardGeometry.h"

#include "tests/support/GameFixture.h"

#include <QImage>
#include <QTest>
#include <QWindow>

using namespace board;

namespace {

class Board : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        startGame();
        stage.load(dataPath("001.bmp"));
        frame.load(dataPath("Window1.bmp"));
    }

    // The piece area of a cell on the shown board equals that of piece p in 001.bmp.
    bool cellShows(const QImage& board, int cell, int piece) const
    {
        const QRect at(cellX(cell), cellY(cell), kPiece, kPiece);
        const QRect from(cellX(piece - 1), cellY(piece - 1), kPiece, kPiece);
        return board.copy(at) == stage.copy(from);
    }

    // The client-area widget a click at (x, y) reaches: where the click
    // targets take the mouse, the one their hit test picks.
    QWidget* hit(int x, int y) const
    {
        QWidget* w = game->client->childAt(x, y);
        return w == game->clickTargets ? game->clickTargets->targetAt({x, y}) : w;
    }

    QImage stage, frame;
};

} // namespace

TEST_F(Board, ShowsTheSolvedPictureInItsFrame)
{
    const QImage shown = game->N_ImaMain1->picture().image();
    ASSERT_EQ(shown.size(), QSize(324, 324));
    for (int i = 0; i < kCells; ++i) {
        EXPECT_EQ(game->N_TblCell1[i], i + 1);
        EXPECT_TRUE(cellShows(shown, i, i + 1)) << "cell " << i;
    }
    // Margins and gaps come from the frame, never from the stage picture.
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 200), QPoint(53, 10), QPoint(55, 55), QPoint(323, 323),
                           QPoint(200, 270), QPoint(322, 5)})
        EXPECT_EQ(shown.pixel(p), frame.pixel(p)) << p.x() << "," << p.y();
}

TEST_F(Board, ClicksReachTheBoardWhileTargetsAreDisabled)
{
    EXPECT_EQ(hit(300, 250), game->N_ImaMain1);
    EXPECT_EQ(hit(160, 90), game->N_ImaMain1);
}

TEST_F(Board, HigherTargetWinsWhereTargetsOverlap)
{
    game->EnableTiles();
    const struct {
        int x, y, target;
    } cases[] = {
        {212, 100, 7},  // gap between cells 0 and 6
        {211, 100, 1},
        {170, 144, 2},  // top rows of cell 1's piece
        {170, 147, 2},
        {170, 141, 1},
        {485, 380, 36}, // beyond the right edge
        {485, 95, 31},  // 3 pixels right of the board, level with cell 30
        {158, 88, 1},
        {487, 417, 36},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hit(c.x, c.y), game->Image[c.target - 1]) << c.x << "," << c.y;
    game->DisableTiles();
    EXPECT_EQ(hit(212, 100), game->N_ImaMain1);
}

// Real pointer events through the window reach the target's handlers; a
// held button keeps them on the target it went down on.
TEST_F(Board, PointerEventsReachTheTopmostEnabledTarget)
{
    game->show();
    game->EnableTiles();
    QWindow* window = game->windowHandle();
    const auto at = [this](int x, int y) { return game->client->mapTo(game, QPoint(x, y)); };
    QTest::mouseMove(window, at(212, 100));
    EXPECT_EQ(game->N_IntHoverTile1, 7);
    QTest::mouseMove(window, at(170, 144));
    EXPECT_EQ(game->N_IntHoverTile1, 2);
    QTest::mousePress(window, Qt::RightButton, {}, at(170, 141));
    EXPECT_EQ(game->N_FlgSelect1, 1);
    EXPECT_EQ(game->N_IntSelCell1, 0);
    QTest::mouseMove(window, at(300, 300));
    EXPECT_EQ(game->N_IntHoverTile2, 1);
    QTest::mouseRelease(window, Qt::RightButton, {}, at(300, 300));
    QTest::mouseMove(window, at(301, 300));
    EXPECT_EQ(game->N_IntHoverTile2, 16);
    game->DisableTiles();
    QTest::mouseMove(window, at(212, 100));
    EXPECT_EQ(game->N_IntHoverTile2, 16);
}

TEST_F(Board, SwapsPicturesOfTwoCells)
{
    const QImage before = game->N_ImaWork1.image();
    game->N_PosSelX1 = cellX(0);
    game->N_PosSelY1 = cellY(0);
    game->N_PosDstX1 = cellX(14);
    game->N_PosDstY1 = cellY(14);
    game->SwapCellPictures();
    const QImage shown = game->N_ImaMain1->picture().image();
    EXPECT_TRUE(cellShows(shown, 0, 15));
    EXPECT_TRUE(cellShows(shown, 14, 1));
    EXPECT_TRUE(cellShows(shown, 1, 2));
    EXPECT_EQ(game->N_TblCell1[0], 1); // the table is the caller's

    game->N_PosDstX1 = game->N_PosSelX1;
    game->N_PosDstY1 = game->N_PosSelY1;
    const QImage swapped = game->N_ImaWork1.image();
    game->SwapCellPictures();
    EXPECT_EQ(game->N_ImaWork1.image(), swapped);
    EXPECT_NE(swapped, before);
}

TEST_F(Board, RedrawsEveryCellFromTheOtherPicture)
{
    QImage alternate;
    alternate.load(dataPath("005.bmp"));
    game->N_TblCell1[0] = 2;
    game->N_TblCell1[1] = 1;
    game->N_IntDrawCell1 = 0;
    for (int n = 0; n < kCells; ++n)
        game->RedrawCell();
    EXPECT_EQ(game->N_IntDrawCell1, 36);
    const QImage work = game->N_ImaWork1.image();
    EXPECT_EQ(work.copy(cellX(0), cellY(0), kPiece, kPiece),
              alternate.convertToFormat(QImage::Format_RGB32).copy(cellX(1), cellY(1), kPiece, kPiece));
    EXPECT_EQ(work.copy(cellX(20), cellY(20), kPiece, kPiece),
              alternate.convertToFormat(QImage::Format_RGB32).copy(cellX(20), cellY(20), kPiece, kPiece));
    EXPECT_EQ(work.pixel(54, 54), frame.pixel(54, 54));
}
