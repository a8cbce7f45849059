#include "tests/game/FullScreenTest.h"

#include "platform/widgets/Dialogs.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <QtTest/qtestspontaneevent.h>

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

    // Runs `answer` on the real question box once it is up, from inside its
    // own event loop; says whether a box came.
    static bool whenAsked(std::function<void(QMessageBox*)> answer, const std::function<void()>& ask)
    {
        bool seen = false;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || seen)
                return;
            seen = true;
            answer(box);
        });
        look.start(10);
        ask();
        return seen;
    }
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

// The real give-up question opens with いいえ chosen, and only its buttons
// and keys answer it: the window manager's close (a held Alt+F4 repeating)
// leaves it open, and Return then answers いいえ.
TEST_P(GameKeys, TheRealGiveUpQuestionHasNoChosenAndOnlyTheKeysAnswerIt)
{
    platform::setDialogs(platform::makeQtDialogs());
    startRound();
    type(Qt::Key_Tab);
    bool noChosen = false, stayed = false;
    const bool asked = whenAsked(
        [&](QMessageBox* box) {
            noChosen = box->defaultButton() == box->button(QMessageBox::No);
            // As the window manager's close arrives.
            QCloseEvent close;
            QSpontaneKeyEvent::setSpontaneous(&close);
            QApplication::instance()->notify(box, &close); // sendEvent would make it not spontaneous
            stayed = box->isVisible();
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        },
        [&] { type(Qt::Key_Return); });
    ASSERT_TRUE(asked);
    EXPECT_TRUE(noChosen);
    EXPECT_TRUE(stayed) << "the window manager's close answered the question";
    EXPECT_EQ(game->phase(), board::Phase::Playing) << "Return gave the round away";
    // The window manager hands the window its activation back.
    QApplication::setActiveWindow(game);
    EXPECT_TRUE(boardHasKeys());
    type(Qt::Key_Return);
    EXPECT_EQ(game->N_FlgSelect1, 1) << "the next Return picked nothing";
}

INSTANTIATE_TEST_SUITE_P(Display, GameKeys, ::testing::Values(Shown::Windowed, Shown::Switched, Shown::Scaled), shownName);
