/*
 * Plays rounds by calling the form's handlers and firing its timers by hand, then checks phase,
 * flags, labels and the board picture. What a click on the board does depends on the phase: it
 * starts a round while waiting, changes nothing during the shuffle, opens the results once the
 * board is cleared, and goes on to the next stage from there. A round is won by solveTable
 * followed by a clock tick, as the tick is what finds the table solved. Tests that need a certain
 * time, gauge or score write the form's fields just before the step that reads them.
 */
#include "tests/game/GameTest.h"

#include "console/TN_FrmSystem1.h"
#include "rules/DataFiles.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/PictureFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <map>

TEST_F(Game, RoundStartResetsTheRoundAndLocksTheBoard)
{
    game->N_ImaMain1Click();
    EXPECT_EQ(game->N_FlgRound1, 1);
    EXPECT_EQ(game->N_FlgGame1, 1);
    // Both counters start full. The results later pay 100 points for each unit of time left and 50
    // for each unit of gauge.
    EXPECT_EQ(game->N_IntTime1, 300);
    EXPECT_EQ(game->N_IntGauge1, 600);
    EXPECT_EQ(game->N_IntEffectMode1, 0);
    EXPECT_FALSE(game->N_MenOption3->isEnabled());
    EXPECT_FALSE(game->N_MenNew1->isEnabled());
    EXPECT_TRUE(game->N_TimEffect2->enabled());
    // The console's flag and its check box must change together when the round starts the music.
    EXPECT_EQ(N_FrmSystem1->N_FlgBgmPlay1, 1);
    EXPECT_TRUE(N_FrmSystem1->N_ChePlay1->isChecked());
    EXPECT_EQ(game->N_ImaEffect2->picture().image().pixel(40, 12), qRgb(68, 68, 84));
    EXPECT_EQ(game->N_ImaLife1->picture().image(), picture("Life.bmp").copy(0, 0, 600, 12));
    // Clicks during the shuffle change nothing.
    game->N_TimEffect2->fire();
    // Taken after one step of the shuffle, so a click that began the shuffle again would show as a
    // changed counter.
    const int cnt = game->N_CntEffect1;
    game->N_ImaMain1Click();
    EXPECT_EQ(game->N_CntEffect1, cnt);
    EXPECT_EQ(game->N_TblCell1[0], 15);
}

TEST_F(Game, MusicBoxIsMadeAbsoluteOnceAndOnlyWhenRelative)
{
    const QString path = N_FrmSystem1->N_StrPath1;
    EXPECT_EQ(bgmBox(), "Tavrelon01.mid");
    game->N_ImaMain1Click();
    // The first round puts the program's path before the bare name, and the flag checked next
    // records that this was done.
    EXPECT_EQ(game->N_StrBgm1, path + "Tavrelon01.mid");
    EXPECT_EQ(game->N_FlgBgmPath1, 1);
    game->N_MenTool1Click();
    // Opening the console afterwards must show the path once; a second pass over the name would
    // put it there twice.
    EXPECT_EQ(bgmBox(), path + "Tavrelon01.mid");
    EXPECT_FALSE(N_FrmSystem1->isHidden());
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->shown.join('\n').toStdString();
}

TEST_F(Game, AChosenAbsoluteMusicFileIsPlayedAsChosen)
{
    const QString chosen = dataPath("Tavrelon02.mid");
    // Set before the click, because the round's start is when the box is read.
    N_FrmSystem1->N_EdiBgm1->setText(chosen);
    game->N_ImaMain1Click();
    EXPECT_EQ(game->N_StrBgm1, chosen);
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->shown.join('\n').toStdString();
    EXPECT_TRUE(game->N_TimEffect2->enabled());
}

TEST_F(Game, ResultsScoreTimeAndLife)
{
    struct Case {
        // The state put in place just before the results click; the fields below are what that
        // click must produce.
        int time, gauge, scoreBefore, highBefore;
        // The bonuses are time × 100 and gauge × 50, added to the score before: 100 and 100 give
        // 10000 + 5000, and 5000 more makes 20000. A time of -1 still earns 1000.
        int timeBonus, lifeBonus, score, high;
    } cases[] = {
        {250, 500, 0, 1000, 25000, 25000, 50000, 50000},
        {10, 100, 0, 100000, 1000, 5000, 6000, 100000},
        {-1, 0, 0, 100000, 1000, 0, 1000, 100000},
        {100, 100, 5000, 20000, 10000, 5000, 20000, 20000},
    };
    for (const Case& c : cases) {
        // Leaves the results of the case before; otherwise the next click would move on a stage
        // and not start a round.
        game->N_MenNew1Click();
        startRound();
        solveTable();
        tickClock(1);
        ASSERT_EQ(game->phase(), board::Phase::Cleared);
        // The values are written only after the clearing tick, since that tick itself takes one
        // from the time.
        game->N_IntScore1 = c.scoreBefore;
        game->N_IntHighScore1 = c.highBefore;
        // The added word marks the label as untouched: if the game rewrites the high score, the
        // word disappears.
        game->N_LabScore1->setText(QString::number(c.highBefore) + " shown");
        game->N_IntTime1 = c.time;
        game->N_IntGauge1 = c.gauge;
        game->N_ImaMain1Click();
        EXPECT_EQ(game->N_LabScore5->text(), QString::number(c.timeBonus));
        EXPECT_EQ(game->N_LabScore6->text(), QString::number(c.lifeBonus));
        EXPECT_EQ(game->N_LabScore7->text(), QString::number(c.timeBonus + c.lifeBonus));
        EXPECT_EQ(game->N_IntScore1, c.score);
        EXPECT_EQ(game->N_LabScore8->text(), QString::number(c.score));
        EXPECT_EQ(game->N_IntHighScore1, c.high);
        // A score that only equals the high score, as in the last case with 20000, must leave the
        // label alone.
        const QString highLabel = c.high > c.highBefore ? QString::number(c.high) : QString::number(c.highBefore) + " shown";
        EXPECT_EQ(game->N_LabScore1->text(), highLabel);
    }
}

TEST_F(Game, ResultsCutTheWipeShortAndShowThePanel)
{
    startRound();
    // Brings the gauge from 600 to 500, which gives the life bonus of 500 × 50 = 25000 checked at
    // the end.
    tickGauge(100);
    solveTable();
    tickClock(1);
    for (int i = 0; i < 10; ++i)
        game->N_TimEffect3->fire();
    // The wipe is still under way here, so the click must stop its timer and set its scan line
    // back to 0 as well as open the results.
    game->N_ImaMain1Click();
    EXPECT_EQ(game->N_FlgResults1, 1);
    EXPECT_EQ(game->N_FlgRound1, 0);
    EXPECT_FALSE(game->N_TimEffect3->enabled());
    EXPECT_EQ(game->N_IntScanY1, 0);
    EXPECT_FALSE(game->N_TimFace1->enabled());
    EXPECT_EQ(game->N_ImaCast1->picture().image(), game->N_ImaCast2.image().copy(60, 0, 60, 45));
    for (QWidget* w : std::initializer_list<QWidget*>{game->N_ImaMessage2, game->N_LabScore2, game->N_LabScore3,
                                                      game->N_LabScore4, game->N_LabScore5, game->N_LabScore6,
                                                      game->N_LabScore7})
        EXPECT_FALSE(w->isHidden());
    EXPECT_EQ(shown(), picture("Window1.bmp"));
    // The completing tick is the one counted: 299 left.
    EXPECT_EQ(game->N_LabScore5->text(), "29900");
    EXPECT_EQ(game->N_LabScore6->text(), "25000");
}

TEST_F(Game, FourStagesToCongratulationsAndBackToStage1)
{
    const QString path = N_FrmSystem1->N_StrPath1;
    for (int stage = 1; stage <= 4; ++stage) {
        ASSERT_EQ(game->N_LabStage1->text(), QString::number(stage));
        winRound();
        ASSERT_EQ(game->N_FlgResults1, 1) << "stage " << stage;
        // Emptied so that the list below holds only what the advancing click plays, not the sounds
        // of the round.
        sounds->played.clear();
        game->N_ImaMain1Click();
        EXPECT_EQ(sounds->played, QStringList{path + "Wave04.wav"});
        EXPECT_TRUE(game->N_LabScore5->isHidden());
        EXPECT_TRUE(game->N_TimFace1->enabled());
        // After the fourth stage there is no next picture to compare; the closing screen is
        // checked below the loop.
        if (stage < 4) {
            EXPECT_EQ(game->N_FlgSolved1, 0);
            EXPECT_EQ(game->N_FlgResults1, 0);
            // The number is padded to three digits, so winning stage 1 leads to 002.bmp.
            const QImage next = picture(QStringLiteral("%1.bmp").arg(stage + 1, 3, 10, QLatin1Char('0')));
            // The new stage is shown solved, cell i holding piece i + 1, until a round shuffles
            // it.
            for (int i = 0; i < 36; ++i)
                ASSERT_TRUE(cellShows(shown(), i, i + 1, next)) << "stage " << stage + 1 << " cell " << i;
        }
    }
    EXPECT_EQ(game->N_LabStage1->text(), "0");
    EXPECT_EQ(game->N_IntScore1, 0);
    EXPECT_EQ(game->N_LabScore8->text(), "0");
    // The score is cleared but the high score stays. The bound counts two bonuses of 29900 a
    // stage: 299 × 100 for the time, and as much for the gauge, which would give 30000 at a full
    // 600. That makes 4 × 59800 = 239200.
    EXPECT_GE(game->N_IntHighScore1, 4 * 2 * 29900);
    // Both flags stay set on the closing screen, where the next click is spent on loading stage 1.
    EXPECT_EQ(game->N_FlgSolved1, 1);
    EXPECT_EQ(game->N_FlgResults1, 1);
    // "Congratulations!" in white on the empty frame.
    const QImage board = shown();
    const QImage frame = picture("Window1.bmp");
    // Counts white pixels that the bare frame does not have at the same place, so white in the
    // frame itself is not taken for lettering.
    int white = 0, rightmost = 0;
    for (int y = 60; y < 120; ++y)
        for (int x = 30; x < 324; ++x)
            if (board.pixel(x, y) == qRgb(255, 255, 255) && frame.pixel(x, y) != board.pixel(x, y)) {
                ++white;
                rightmost = std::max(rightmost, x);
            }
    EXPECT_GT(white, 100);
    // The whole word, "!" included, stays inside the frame's margin.
    EXPECT_GT(rightmost, 250);
    // The scan ends at column 323, so a word cut off at the edge would reach 322 or 323 and fail.
    EXPECT_LT(rightmost, 322);
    // Nothing may be drawn on the lower part of the board, from row 200 down.
    EXPECT_EQ(board.copy(0, 200, 324, 124), frame.copy(0, 200, 324, 124));

    // The next click loads stage 1 without starting a round; the one after starts it.
    game->N_ImaMain1Click();
    EXPECT_EQ(game->N_LabStage1->text(), "1");
    EXPECT_EQ(game->N_FlgGame1, 0);
    EXPECT_FALSE(game->N_TimEffect2->enabled());
    const QImage first = picture("001.bmp");
    for (int i = 0; i < 36; ++i)
        EXPECT_TRUE(cellShows(shown(), i, i + 1, first)) << "cell " << i;
    game->N_ImaMain1Click();
    EXPECT_EQ(game->N_FlgGame1, 1);
    EXPECT_TRUE(game->N_TimEffect2->enabled());
}

// However a round ends, it ends the same way: every clock and effect of the
// round stopped, the board locked, the preview option free again.
TEST_F(Game, EveryWayARoundEndsLeavesTheSameState)
{
    using board::Phase;
    const struct {
        const char* way;
        std::function<void(TN_FrmMain1*)> end;
        Phase after;
    } cases[] = {
        {"solved", [this](TN_FrmMain1*) { solveTable(); tickClock(1); }, Phase::Cleared},
        {"time up", [this](TN_FrmMain1* g) { g->N_IntTime1 = 0; tickClock(1); }, Phase::Waiting},
        {"next stage", [](TN_FrmMain1* g) { g->N_MenNext1Click(); }, Phase::Waiting},
        {"new game", [](TN_FrmMain1* g) { g->N_MenNew1Click(); }, Phase::Waiting},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        // Brings each case back to waiting, whichever phase the one before ended in.
        game->N_MenNew1Click();
        startRound();
        game->N_IntTime1 = 101; // the pulse and the warning sound are running
        tickClock(1);
        // The clock is set one above 100 and then one above 30, so that the ticks land exactly on
        // those values. After both, the two timers checked below are running.
        game->N_IntTime1 = 31;
        tickClock(1);
        ASSERT_EQ(game->phase(), Phase::Playing);
        // Without this check the later test for stopped timers could pass although they had never
        // started.
        ASSERT_TRUE(game->N_TimEffect1->enabled() && game->N_TimBGM1->enabled());
        c.end(game);
        // Solving alone leaves a cleared board, which waits for the results click; the other three
        // ways go straight to waiting.
        EXPECT_EQ(game->phase(), c.after);
        EXPECT_EQ(game->N_FlgRound1, 0);
        for (platform::Timer* t : {game->N_TimTimer1, game->N_TimTimer2, game->N_TimSpot1, game->N_TimEffect1,
                                   game->N_TimEffect2, game->N_TimBGM1})
            EXPECT_FALSE(t->enabled());
        EXPECT_TRUE(game->N_MenOption3->isEnabled());
        EXPECT_TRUE(game->N_MenNew1->isEnabled());
        for (auto* tile : game->Image)
            EXPECT_FALSE(tile->isEnabled());
    }
}

TEST_F(Game, ThePhaseFollowsTheRoundFromClickToNextStage)
{
    using board::Phase;
    EXPECT_EQ(game->phase(), Phase::Waiting);
    game->N_ImaMain1Click();
    EXPECT_EQ(game->phase(), Phase::Shuffling);
    while (game->N_TimEffect2->enabled())
        game->N_TimEffect2->fire();
    EXPECT_EQ(game->phase(), Phase::Playing);
    // 32 is the key code of Space, which pauses a running round and resumes a paused one.
    game->FormKeyDown(32);
    EXPECT_EQ(game->phase(), Phase::Paused);
    game->FormKeyDown(32);
    EXPECT_EQ(game->phase(), Phase::Playing);
    solveTable();
    // Solving the table does not change the phase by itself; the round is cleared on this tick.
    tickClock(1);
    EXPECT_EQ(game->phase(), Phase::Cleared);
    game->N_ImaMain1Click();
    EXPECT_EQ(game->phase(), Phase::Results);
    game->N_ImaMain1Click();
    EXPECT_EQ(game->phase(), Phase::Waiting);
    EXPECT_EQ(game->stage(), "2");
}

// The click after the results reads the next stage's pictures before it
// changes anything: on a full disk the results and the stage stay as they were.
TEST_F(Game, AdvancingOnAFullDiskKeepsTheResultsAndTheStage)
{
    // The window must be visible, since the clicks below are real mouse events and not direct
    // calls of the handler.
    game->show();
    winRound();
    ASSERT_EQ(game->N_FlgResults1, 1);
    std::map<QString, QByteArray> copies;
    // Kept as raw bytes, so that even a partly written copy would be noticed afterwards.
    for (const QLatin1String name : files::kWorkingCopies)
        copies[name] = readBytes(dataPath(name));
    const QPoint onBoard(100, 100);
    {
        // The limit holds for this block only. Graphic0.bmp does not fit within 100000 bytes, so
        // the click fails while writing it.
        FileSizeLimit full(100000);
        QTest::mouseClick(game->N_ImaMain1, Qt::LeftButton, {}, onBoard);
    }
    // One box, not one for each working copy: the advance gives up at the first failure.
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_TRUE(dialogs->shown[0].contains("Graphic0.bmp")) << dialogs->shown[0].toStdString();
    EXPECT_EQ(game->N_LabStage1->text(), "1");
    EXPECT_EQ(game->N_FlgResults1, 1);
    EXPECT_FALSE(game->N_LabScore5->isHidden());
    for (const QLatin1String name : files::kWorkingCopies)
        EXPECT_EQ(readBytes(dataPath(name)), copies[name]) << name.data();

    // With room again a click goes on to stage 2 (elsewhere, not to make a double click).
    QTest::mouseClick(game->N_ImaMain1, Qt::LeftButton, {}, onBoard + QPoint(150, 150));
    EXPECT_EQ(game->N_LabStage1->text(), "2");
    EXPECT_EQ(game->N_FlgResults1, 0);
    // The working copy now holds the picture of stage 2. Decoded pictures are compared here, not
    // file bytes.
    EXPECT_EQ(picture("Graphic0.bmp"), picture("002.bmp"));
}
