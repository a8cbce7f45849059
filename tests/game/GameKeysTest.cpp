#include "tests/game/FullScreenTest.h"

// The game's keys during a round, whatever holds the keyboard: typed on the
// window with its menu bar, as the display delivers them, in a window and on
// both full-screen stages.

namespace {

const QString kGiveUpQuestion = QStringLiteral("confirm (default No): ギブアップしますか？");

class GameKeys : public Controls {
protected:
    void type(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QApplication::setActiveWindow(game);
        QTest::keyClick(game->windowHandle(), k, modifiers);
        QCoreApplication::sendPostedEvents();
        nextTurn();
    }
    void runShuffle()
    {
        while (game->N_TimEffect2->enabled())
            game->N_TimEffect2->fire();
    }
    bool boardHasKeys() const { return game->keyFocus() == keys::Focus::Board && game->client->hasFocus(); }
    QString questions() const { return dialogs->shown.join(", "); }
};

} // namespace

// Tab puts the keyboard on ギブアップ; the player's Space, Space still pauses
// and resumes, and asks nothing.
TEST_P(GameKeys, SpaceOnGiveUpPausesAndResumes)
{
    startRound();
    const QImage before = shown();
    const int clock = game->N_IntTime1;
    type(Qt::Key_Tab);
    ASSERT_EQ(game->keyFocus(), keys::Focus::GiveUp);

    type(Qt::Key_Space);
    EXPECT_EQ(game->phase(), board::Phase::Paused);
    EXPECT_TRUE(dialogs->shown.isEmpty()) << questions().toStdString();
    EXPECT_NE(shown(), before) << "the pieces are hidden";
    EXPECT_TRUE(boardHasKeys());

    type(Qt::Key_Space);
    EXPECT_EQ(game->phase(), board::Phase::Playing);
    EXPECT_TRUE(dialogs->shown.isEmpty()) << questions().toStdString();
    EXPECT_EQ(shown(), before) << "the board as it was";
    EXPECT_EQ(game->N_IntTime1, clock);
    // Back on the board: the next Tab goes to ギブアップ, not away from it.
    type(Qt::Key_Tab);
    EXPECT_EQ(game->keyFocus(), keys::Focus::GiveUp);
}

// Return on ギブアップ asks with No as the default; whatever the answer, the
// board has the keys again and the next Return picks a piece.
TEST_P(GameKeys, ReturnOnGiveUpAsksAndTheBoardHasTheKeysAfter)
{
    for (const bool yes : {false, true}) {
        startRound();
        const int score = game->N_IntScore1;
        type(Qt::Key_Tab);
        dialogs->shown.clear();
        dialogs->answers = {yes};
        type(Qt::Key_Return);
        EXPECT_EQ(dialogs->shown, QStringList{kGiveUpQuestion}) << "yes " << yes;
        EXPECT_TRUE(boardHasKeys()) << "yes " << yes;
        if (yes) {
            EXPECT_EQ(game->phase(), board::Phase::Shuffling) << "a new round of the stage";
            EXPECT_EQ(game->N_IntScore1, score);
            runShuffle();
        }
        ASSERT_EQ(game->phase(), board::Phase::Playing) << "yes " << yes;
        dialogs->shown.clear();
        type(Qt::Key_Right);
        type(Qt::Key_Return);
        EXPECT_EQ(game->N_FlgSelect1, 1) << "yes " << yes;
        EXPECT_EQ(game->N_IntSelCell1, 6) << "yes " << yes;
        EXPECT_TRUE(dialogs->shown.isEmpty()) << "yes " << yes << ": " << questions().toStdString();
        type(Qt::Key_Return); // drops the pick
    }
}

// The arrows move the board's cursor from ギブアップ too, and take the keys
// back to the board.
TEST_P(GameKeys, ArrowsOnGiveUpMoveTheBoardsCursor)
{
    startRound();
    type(Qt::Key_Tab);
    type(Qt::Key_Down);
    EXPECT_EQ(game->N_IntKeyCell1, 1);
    EXPECT_TRUE(boardHasKeys());
    type(Qt::Key_Return);
    EXPECT_EQ(game->N_FlgSelect1, 1);
    EXPECT_EQ(game->N_IntSelCell1, 1);
    EXPECT_TRUE(dialogs->shown.isEmpty()) << questions().toStdString();
}

// Outside a play the keys on ギブアップ give nothing away: not in the
// shuffle, not while paused by Space, not between rounds.
TEST_P(GameKeys, GiveUpKeysOutsidePlayAskNothing)
{
    // Between rounds: Space and Return on the button do nothing at all.
    type(Qt::Key_Tab);
    ASSERT_EQ(game->keyFocus(), keys::Focus::GiveUp);
    type(Qt::Key_Space);
    type(Qt::Key_Return);
    EXPECT_EQ(game->phase(), board::Phase::Waiting);
    EXPECT_TRUE(dialogs->shown.isEmpty()) << questions().toStdString();

    // During the opening shuffle nothing pauses and nothing asks.
    type(Qt::Key_Tab); // back to the board
    type(Qt::Key_Return);
    ASSERT_EQ(game->phase(), board::Phase::Shuffling);
    type(Qt::Key_Tab);
    type(Qt::Key_Space);
    type(Qt::Key_Return);
    EXPECT_EQ(game->phase(), board::Phase::Shuffling);
    EXPECT_TRUE(dialogs->shown.isEmpty()) << questions().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Display, GameKeys, ::testing::Values(Shown::Windowed, Shown::Switched, Shown::Scaled), shownName);
