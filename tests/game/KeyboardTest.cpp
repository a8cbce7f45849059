#include "tests/game/FullScreenTest.h"

#include "presentation/SpotlightFrame.h"
#include "rules/BoardGeometry.h"

#include <QLineEdit>
#include <vector>

// The board played from the keyboard alone, with real key events sent where
// the player's keys land: in a window and on the full-screen stage.

namespace {

// The cells whose whole spotlight frame shows in `colour` on `board`.
std::vector<int> framed(const QImage& board, QRgb colour)
{
    std::vector<int> cells;
    for (int cell = 0; cell < board::kCells; ++cell) {
        bool whole = true;
        for (const auto& o : presentation::spotlightFrame(cell + 1))
            for (int x = o.x1; x < o.x2; ++x)
                for (int y = o.y1; y < o.y2; ++y)
                    if (x == o.x1 || x == o.x2 - 1 || y == o.y1 || y == o.y2 - 1)
                        whole = whole && board.pixel(x, y) == colour;
        if (whole)
            cells.push_back(cell);
    }
    return cells;
}

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

class Keyboard : public Controls {
protected:
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QApplication::setActiveWindow(game);
        QTest::keyClick(keyTarget(), k, modifiers);
    }
    void keys(Qt::Key k, int times)
    {
        for (int i = 0; i < times; ++i)
            key(k);
    }
    // Return on the waiting board, then the whole opening shuffle.
    void startByKey()
    {
        key(Qt::Key_Return);
        ASSERT_EQ(game->phase(), board::Phase::Shuffling);
        while (game->N_TimEffect2->enabled())
            game->N_TimEffect2->fire();
        ASSERT_EQ(game->phase(), board::Phase::Playing);
    }
    // What the spotlight shows after its next tick.
    QImage spotlit()
    {
        game->N_TimSpot1->fire();
        return shown();
    }
};

// The pointer's moves over the full-screen stage reach the tiles through the
// stage's own hover handling, which is not what is tried here.
class KeysAndPointer : public Keyboard {};

} // namespace

TEST_P(Keyboard, TheCursorStartsTopLeftAndStopsAtEveryEdge)
{
    // The keypad's Enter starts the round as Return does.
    key(Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(game->phase(), board::Phase::Shuffling);
    key(Qt::Key_Right);
    EXPECT_EQ(game->N_IntKeyCell1, 0) << "the shuffle takes no keys";
    while (game->N_TimEffect2->enabled())
        game->N_TimEffect2->fire();
    EXPECT_EQ(game->N_IntKeyCell1, 0);
    EXPECT_EQ(framed(spotlit(), kRed), std::vector<int>{}) << "no frame before a key moves";

    const struct {
        Qt::Key key;
        int times;
        int cell;
    } walk[] = {
        {Qt::Key_Up, 1, 0},     {Qt::Key_Left, 1, 0},  {Qt::Key_Down, 2, 2},   {Qt::Key_Right, 1, 8},
        {Qt::Key_Down, 5, 11},  {Qt::Key_Right, 6, 35}, {Qt::Key_Up, 6, 30},   {Qt::Key_Left, 6, 0},
    };
    for (const auto& step : walk) {
        keys(step.key, step.times);
        EXPECT_EQ(game->N_IntKeyCell1, step.cell) << "key " << step.key << " x" << step.times;
        EXPECT_EQ(framed(spotlit(), kRed), std::vector<int>{step.cell}) << "key " << step.key << " x" << step.times;
    }
}

TEST_P(Keyboard, ReturnPicksAndSwapsUnderTheCursor)
{
    startByKey();
    const QImage stage = picture("001.bmp");
    const int first = game->N_TblCell1[0], second = game->N_TblCell1[7];

    key(Qt::Key_Return);
    EXPECT_EQ(game->N_FlgSelect1, 1);
    EXPECT_EQ(game->N_IntSelCell1, 0);
    EXPECT_EQ(framed(spotlit(), kRed), std::vector<int>{0}) << "the picked cell keeps its red frame";
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    const QImage candidate = spotlit();
    EXPECT_EQ(framed(candidate, kRed), std::vector<int>{0});
    EXPECT_EQ(framed(candidate, kWhite), std::vector<int>{7}) << "the white frame follows the cursor";

    key(Qt::Key_Return);
    EXPECT_EQ(game->N_FlgSelect1, 0);
    EXPECT_EQ(game->N_TblCell1[0], second);
    EXPECT_EQ(game->N_TblCell1[7], first);
    EXPECT_TRUE(cellShows(shown(), 0, second, stage));
    EXPECT_TRUE(cellShows(shown(), 7, first, stage));

    // Twice on the same cell only drops the pick, as two clicks would.
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_EQ(game->N_FlgSelect1, 0);
    EXPECT_EQ(game->N_TblCell1[7], first);
}

TEST_P(KeysAndPointer, TheSpotlightShowsWhicheverOfPointerAndKeysWasUsedLast)
{
    startByKey();
    key(Qt::Key_Right); // cursor on cell 6
    EXPECT_EQ(framed(spotlit(), kRed), std::vector<int>{6});
    pointTo(game->Image[14]);
    EXPECT_EQ(framed(spotlit(), kRed), std::vector<int>{14}) << "the pointer takes over";
    key(Qt::Key_Down); // cursor on cell 7
    EXPECT_EQ(framed(spotlit(), kRed), std::vector<int>{7}) << "and the keys take it back";

    // Return picks the cursor's cell even where the pointer was used last,
    // and the red frame that stays marks that cell.
    pointTo(game->Image[20]);
    EXPECT_EQ(framed(spotlit(), kRed), std::vector<int>{20});
    key(Qt::Key_Return);
    EXPECT_EQ(game->N_IntSelCell1, 7);
    EXPECT_EQ(framed(spotlit(), kRed), std::vector<int>{7});

    pointTo(game->Image[14]);
    EXPECT_EQ(framed(spotlit(), kWhite), std::vector<int>{14});
    const int picked = game->N_TblCell1[7], other = game->N_TblCell1[6];
    key(Qt::Key_Up); // cursor on cell 6
    EXPECT_EQ(framed(spotlit(), kWhite), std::vector<int>{6});
    key(Qt::Key_Return);
    EXPECT_EQ(game->N_TblCell1[6], picked);
    EXPECT_EQ(game->N_TblCell1[7], other);
}

TEST_P(Keyboard, ReturnMovesOnBetweenRoundsAsTheBoardsClickDoes)
{
    startByKey();
    // Paused, the board takes no keys but Space.
    key(Qt::Key_Space);
    ASSERT_EQ(game->phase(), board::Phase::Paused);
    key(Qt::Key_Right);
    key(Qt::Key_Return);
    EXPECT_EQ(game->N_IntKeyCell1, 0);
    EXPECT_EQ(game->N_FlgSelect1, 0);
    key(Qt::Key_Space);

    solveTable();
    game->N_TimTimer1->fire();
    ASSERT_EQ(game->phase(), board::Phase::Cleared);
    key(Qt::Key_Return);
    EXPECT_EQ(game->phase(), board::Phase::Results);
    key(Qt::Key_Return);
    EXPECT_EQ(game->phase(), board::Phase::Waiting);
    EXPECT_EQ(game->stage().toStdString(), "2");

    // The edit screen covers the board: Return in one of its boxes starts nothing.
    key(Qt::Key_F4);
    ASSERT_TRUE(game->Edit[0]->isVisible());
    clickOn(game->Edit[0]);
    key(Qt::Key_Return);
    EXPECT_EQ(game->phase(), board::Phase::Waiting);
    EXPECT_EQ(game->N_FlgRound1, 0);
}

INSTANTIATE_TEST_SUITE_P(Display, Keyboard, ::testing::Values(Shown::Windowed, Shown::Switched, Shown::Scaled), shownName);
INSTANTIATE_TEST_SUITE_P(Display, KeysAndPointer, ::testing::Values(Shown::Windowed), shownName);
