#include "tests/game/GameTest.h"

#include "tests/support/PictureFiles.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <functional>
#include <source_location>

// The round as the player drives it through the window, from one state of
// the round's table to the next: what runs, what takes the clicks and what is
// shown after each event.

namespace {

struct Expected {
    board::Phase phase;
    bool clocks = false;  // the round clock, the gauge and the spotlight
    bool shuffle = false;
    bool tiles = false;   // the pieces take the clicks
    bool results = false; // the results panel
    bool gameOver = false;
};

class RoundTable : public Game {
protected:
    void SetUp() override
    {
        Game::SetUp();
        game->show();
        QApplication::setActiveWindow(game);
    }

    // Each click a little apart from the last, so two never make a double click.
    void clickBoard()
    {
        clicks_ = (clicks_ + 1) % 8;
        QTest::mouseClick(game->N_ImaMain1, Qt::LeftButton, {}, QPoint(60 + 30 * clicks_, 90 + 25 * clicks_));
    }
    void clickGiveUp() { QTest::mouseClick(game->N_LabReset1, Qt::LeftButton); }
    void space()
    {
        QApplication::setActiveWindow(game);
        QTest::keyClick(game->windowHandle(), Qt::Key_Space);
        QCoreApplication::sendPostedEvents();
    }
    void runShuffle()
    {
        while (game->N_TimEffect2->enabled())
            game->N_TimEffect2->fire();
    }

    void expect(const Expected& e, std::source_location at = std::source_location::current()) const
    {
        SCOPED_TRACE(testing::Message() << "line " << at.line());
        EXPECT_EQ(game->phase(), e.phase);
        for (platform::Timer* t : {game->N_TimTimer1, game->N_TimTimer2, game->N_TimSpot1})
            EXPECT_EQ(t->enabled(), e.clocks);
        EXPECT_EQ(game->N_TimEffect2->enabled(), e.shuffle);
        for (auto* tile : game->Image)
            EXPECT_EQ(tile->isEnabled(), e.tiles);
        EXPECT_EQ(!game->N_LabScore7->isHidden(), e.results);
        EXPECT_EQ(!game->N_ImaMessage1->isHidden(), e.gameOver);
    }

    // What stands behind the give-up question while it is open.
    void expectStoppedBehindTheQuestion(int time, int gauge)
    {
        dialogs->whileAsking = [this, time, gauge] {
            asked_ = true;
            for (platform::Timer* t : {game->N_TimTimer1, game->N_TimTimer2, game->N_TimSpot1})
                EXPECT_FALSE(t->enabled());
            EXPECT_FALSE(game->N_ImaLife1->isEnabled());
            for (auto* tile : game->Image)
                EXPECT_FALSE(tile->isEnabled());
            EXPECT_EQ(shown(), emptyFrame_);
            EXPECT_EQ(game->N_IntTime1, time);
            EXPECT_EQ(game->N_IntGauge1, gauge);
        };
    }
    bool asked()
    {
        const bool was = asked_;
        asked_ = false;
        dialogs->whileAsking = nullptr;
        return was;
    }

    QImage emptyFrame_;

private:
    int clicks_ = 0;
    bool asked_ = false;
};

} // namespace

TEST_F(RoundTable, EachRowAsThePlayerReachesIt)
{
    using board::Phase;
    emptyFrame_ = game->N_ImaWork2.image();
    expect({Phase::Waiting});

    clickBoard();
    expect({Phase::Shuffling, false, true});
    // Neither Space nor the give-up zone reach a shuffling round.
    game->N_TimEffect2->fire();
    space();
    clickGiveUp();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    expect({Phase::Shuffling, false, true});

    runShuffle();
    expect({Phase::Playing, true, false, true});
    EXPECT_EQ(shown(), game->N_ImaWork1.image());

    space();
    expect({Phase::Paused});
    EXPECT_NE(shown(), game->N_ImaWork1.image()) << "the board is covered";
    space();
    expect({Phase::Playing, true, false, true});
    EXPECT_EQ(shown(), game->N_ImaWork1.image());

    // The question stops the round behind it; No goes on where it stood.
    tickClock(5);
    tickGauge(3);
    expectStoppedBehindTheQuestion(295, 597);
    dialogs->answers.push_back(false);
    clickGiveUp();
    ASSERT_TRUE(asked());
    expect({Phase::Playing, true, false, true});
    EXPECT_TRUE(game->N_ImaLife1->isEnabled());
    EXPECT_EQ(shown(), game->N_ImaWork1.image());

    // Asked while paused, No plays on.
    space();
    expectStoppedBehindTheQuestion(295, 597);
    dialogs->answers.push_back(false);
    clickGiveUp();
    ASSERT_TRUE(asked());
    expect({Phase::Playing, true, false, true});

    solveTable();
    tickClock(1);
    expect({Phase::Cleared});
    EXPECT_TRUE(game->N_TimEffect3->enabled()) << "the finished picture rolls down";

    clickBoard();
    expect({Phase::Results, false, false, false, true});

    clickBoard();
    expect({Phase::Waiting});
    EXPECT_EQ(game->stage(), "2");
    for (int i = 0; i < 36; ++i)
        ASSERT_TRUE(cellShows(shown(), i, i + 1, picture("002.bmp"))) << "cell " << i;

    // Time up: the game-over picture, and its click starts the stage again.
    clickBoard();
    runShuffle();
    game->N_IntTime1 = 0;
    tickClock(1);
    expect({Phase::Waiting, false, false, false, false, true});
    clickBoard();
    expect({Phase::Shuffling, false, true});
    EXPECT_TRUE(game->N_ImaMessage1->isHidden());

    // Yes gives the round up and starts the stage afresh.
    runShuffle();
    tickClock(10);
    expectStoppedBehindTheQuestion(290, 600);
    dialogs->answers.push_back(true);
    clickGiveUp();
    ASSERT_TRUE(asked());
    expect({Phase::Shuffling, false, true});
    EXPECT_EQ(game->N_IntTime1, 300);

    // A stage change ends the shuffle under way.
    game->N_MenNext1Click();
    expect({Phase::Waiting});
    EXPECT_EQ(game->stage(), "3");
    EXPECT_EQ(game->N_CntEffect1, 0);
}

// Every way of changing the stage starts the score afresh, on the label too.
TEST_F(RoundTable, ChangingTheStageClearsTheShownScore)
{
    const struct {
        const char* way;
        std::function<void()> change;
    } cases[] = {
        {"new game", [this] { game->N_MenNew1Click(); }},
        {"next stage", [this] { game->N_MenNext1Click(); }},
        {"previous stage", [this] { game->R1Click(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        game->N_MenNew1Click();
        winRound();
        ASSERT_NE(game->N_LabScore8->text(), "0");
        c.change();
        EXPECT_EQ(game->N_IntScore1, 0);
        EXPECT_EQ(game->N_LabScore8->text(), "0");
    }
}

// A round start that fails part way leaves nothing running and nothing a key
// or a click could set going: the board ignores its clicks, Space pauses
// nothing, the give-up zone asks nothing, until the stage changes.
TEST_F(RoundTable, AStartThatFailsLeavesNothingToPauseOrGiveUp)
{
    using board::Phase;
    const struct {
        const char* file;
        const char* writeOver; // nullptr: removed
    } cases[] = {{"Tavrelon01.mid", nullptr}, {"Life.bmp", "not a bitmap"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        game->N_MenNew1Click();
        const QByteArray whole = readBytes(dataPath(c.file));
        {
            QFile f(dataPath(c.file));
            ASSERT_TRUE(c.writeOver ? f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(c.writeOver) > 0
                                    : f.remove());
        }
        dialogs->shown.clear();
        clickBoard();
        ASSERT_EQ(dialogs->shown.size(), 1);
        EXPECT_TRUE(dialogs->shown[0].contains(c.file)) << dialogs->shown[0].toStdString();
        expect({Phase::Waiting});
        const QImage board = shown();
        space();
        clickGiveUp();
        clickBoard();
        EXPECT_EQ(dialogs->shown.size(), 1) << dialogs->shown.join(", ").toStdString();
        expect({Phase::Waiting});
        EXPECT_EQ(shown(), board);
        EXPECT_EQ(game->N_FlgRound1, 1) << "the board ignores its clicks";

        QFile f(dataPath(c.file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(whole) == whole.size());
        f.close();
        game->N_MenNew1Click();
        clickBoard();
        expect({Phase::Shuffling, false, true});
    }
}
