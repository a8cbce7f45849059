/*
 * Fires the game's timers by hand, so whole rounds pass without waiting, and checks what a tick
 * does to the clock, the gauge, the warning effects and the picture wipe. A counter is usually set
 * one above a mark and ticked once, so that the mark is reached by counting down. Solving the
 * table changes no flag by itself; the next clock tick notices it, stops the round's timers and
 * starts the wipe. A later click on the main picture then leads on to the results.
 */
#include "tests/game/GameTest.h"

#include "console/TN_FrmSystem1.h"
#include "rules/BoardGeometry.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>

using namespace board;

TEST_F(Game, CompletionIsSeenOnTheNextClockTick)
{
    startRound();
    solveTable();
    EXPECT_EQ(game->N_FlgSolved1, 0);
    tickClock(1);
    EXPECT_EQ(game->N_FlgSolved1, 1);
    EXPECT_EQ(game->N_FlgRound1, 0);
    EXPECT_EQ(game->N_FlgGame1, 0);
    // The tick that notices the solution still counts: 300 becomes 299.
    EXPECT_EQ(game->N_LabTimer1->text(), "299");
    EXPECT_FALSE(game->N_TimTimer1->enabled());
    EXPECT_FALSE(game->N_TimTimer2->enabled());
    EXPECT_FALSE(game->N_TimSpot1->enabled());
    EXPECT_TRUE(game->N_TimEffect3->enabled());
    EXPECT_TRUE(game->N_MenOption3->isEnabled());
    EXPECT_FALSE(game->Image[0]->isEnabled());
    EXPECT_EQ(sounds->played, QStringList{"WAVE02.wav"});
    // The finishing music plays once; the stage music is back in the box for the next round.
    EXPECT_FALSE(N_FrmSystem1->N_ChePlay1->isChecked());
    EXPECT_EQ(bgmBox(), game->N_StrBgm1);
    EXPECT_EQ(game->N_StrBgm1, N_FrmSystem1->N_StrPath1 + "Tavrelon01.mid");
}

TEST_F(Game, CompletionOnTheWarningTickStartsNoWarning)
{
    startRound();
    // This tick lands on 30, where the warning would start, while the table is already solved; the
    // completion must win.
    game->N_IntTime1 = 31;
    solveTable();
    tickClock(1);
    EXPECT_EQ(game->N_FlgSolved1, 1);
    EXPECT_FALSE(game->N_TimBGM1->enabled());
    EXPECT_EQ(game->N_LabTimer1->text(), "30");

    // The first click shows the results and the second moves to the next stage, so a new round can
    // start for the mark at 100.
    game->N_ImaMain1Click();
    game->N_ImaMain1Click();
    startRound();
    game->N_IntTime1 = 101;
    solveTable();
    tickClock(1);
    EXPECT_FALSE(game->N_TimEffect1->enabled());
}

TEST_F(Game, WarningSoundAt30AndPulseAt100)
{
    startRound();
    game->N_IntTime1 = 101;
    tickClock(1);
    EXPECT_TRUE(game->N_TimEffect1->enabled());
    EXPECT_FALSE(game->N_TimBGM1->enabled());
    game->N_IntTime1 = 31;
    tickClock(1);
    EXPECT_TRUE(game->N_TimBGM1->enabled());
    // Starting this timer plays nothing; the sound comes when it fires.
    game->N_TimBGM1->fire();
    EXPECT_EQ(sounds->played, QStringList{"WAVE01.wav"});
}

TEST_F(Game, TimeUpAfter301TicksShowsGameOver)
{
    startRound();
    // After 300 ticks the clock shows 0 but the round still runs. The 301st tick ends it, and the
    // label stays at 0.
    tickClock(300);
    EXPECT_EQ(game->N_FlgGame1, 1);
    EXPECT_EQ(game->N_LabTimer1->text(), "0");
    const QImage board = shown();
    tickClock(1);
    EXPECT_EQ(game->N_FlgGame1, 0);
    EXPECT_EQ(game->N_FlgRound1, 0);
    EXPECT_EQ(game->N_FlgSolved1, 0);
    EXPECT_EQ(game->N_LabTimer1->text(), "0");
    EXPECT_FALSE(game->N_ImaMessage1->isHidden());
    EXPECT_FALSE(game->N_TimTimer1->enabled());
    EXPECT_FALSE(game->N_TimTimer2->enabled());
    EXPECT_FALSE(game->N_TimSpot1->enabled());
    EXPECT_FALSE(game->N_TimEffect1->enabled());
    EXPECT_FALSE(game->N_TimBGM1->enabled());
    EXPECT_FALSE(game->N_TimFace1->enabled());
    EXPECT_TRUE(game->N_MenOption3->isEnabled());
    EXPECT_FALSE(game->Image[35]->isEnabled());
    // The game-over picture is a widget of its own, so the board's picture must be unchanged
    // beneath it.
    EXPECT_EQ(shown(), board);
    const QImage face = game->N_ImaCast1->picture().image();
    // Faces are 60×45 pixels; (120,45) is the third face in the second row.
    EXPECT_EQ(face.copy(0, 0, 60, 45), game->N_ImaCast2.image().copy(120, 45, 60, 45));

    // A click on the game-over picture starts the stage again and keeps the score.
    game->N_IntScore1 = 777;
    game->N_ImaMain1Click();
    EXPECT_TRUE(game->N_ImaMessage1->isHidden());
    EXPECT_EQ(game->N_FlgGame1, 1);
    EXPECT_EQ(game->N_IntTime1, 300);
    EXPECT_EQ(game->N_IntScore1, 777);
}

TEST_F(Game, GaugeMark200DoesItsFourThings)
{
    startRound();
    const QImage alt = picture("005.bmp");
    // Each value is set so that the mark's effect shows: 201 ticks down to 200, the face counter
    // starts away from 0, and a tile is picked so that its release can be seen.
    game->N_IntGauge1 = 201;
    game->N_FlgAltPicture1 = 0;
    game->N_CntFace1 = 17;
    game->ImageMouseDown(5);
    tickGauge(1);
    EXPECT_EQ(game->N_IntGauge1, 200);
    // The bar empties from the right: at 200, column 201 has the background colour and column 199
    // does not yet.
    EXPECT_EQ(game->N_ImaLife1->picture().image().pixel(201, 5), qRgb(87, 87, 123));
    EXPECT_NE(game->N_ImaLife1->picture().image().pixel(199, 5), qRgb(87, 87, 123));
    EXPECT_TRUE(game->N_TimEffect1->enabled());
    EXPECT_EQ(game->N_FlgFace1, 1);
    EXPECT_EQ(game->N_CntFace1, 0);
    EXPECT_EQ(game->N_FlgAltPicture1, 1);
    EXPECT_EQ(game->N_FlgSelect1, 0);
    EXPECT_EQ(sounds->played, QStringList{"WAVE01.wav"});
    // Every cell must be redrawn from the alternate picture according to the piece it holds now,
    // not its solved place.
    for (int i = 0; i < kCells; ++i)
        EXPECT_TRUE(cellShows(shown(), i, game->N_TblCell1[i], alt)) << "cell " << i;
}

TEST_F(Game, GaugeSwitchesPicturesAtItsFiveMarks)
{
    startRound();
    std::vector<int> switches;
    uint8_t alt = game->N_FlgAltPicture1;
    for (int tick = 0; tick < 601; ++tick) {
        tickGauge(1);
        // Noting the gauge value at each flip catches missing, extra and misplaced switches alike.
        // Five flips, an odd number, leave the alternate picture showing.
        if (game->N_FlgAltPicture1 != alt)
            switches.push_back(game->N_IntGauge1);
        alt = game->N_FlgAltPicture1;
    }
    EXPECT_EQ(switches, (std::vector<int>{500, 400, 300, 200, 100}));
    EXPECT_EQ(alt, 1);
    // Column 0 is painted on the 601st tick.
    EXPECT_EQ(game->N_ImaLife1->picture().image().pixel(0, 0), qRgb(87, 87, 123));
    const QImage stage = picture("005.bmp");
    for (int i = 0; i < kCells; ++i)
        EXPECT_TRUE(cellShows(game->N_ImaWork1.image(), i, game->N_TblCell1[i], stage)) << "cell " << i;
}

TEST_F(Game, DangerPulseRisesAndFallsEvery30Ticks)
{
    std::vector<int> reds;
    for (int tick = 0; tick < 31; ++tick) {
        // Calling the handler directly works whether or not the timer is enabled.
        game->N_TimEffect1Timer();
        reds.push_back(game->N_IntPulse1);
    }
    EXPECT_EQ(reds.front(), 15);
    // Steps of 15 climb to 240 on the 16th call, then fall: 225 on the next, 30 on the 30th, and
    // 15 again on the 31st, where the cycle repeats.
    EXPECT_EQ(reds[15], 240);
    EXPECT_EQ(reds[16], 225);
    EXPECT_EQ(reds[29], 30);
    EXPECT_EQ(reds[30], 15);
    // The panel shows the word on the dark panel colour.
    const QImage panel = game->N_ImaEffect2->picture().image();
    EXPECT_EQ(panel.pixel(79, 24), qRgb(68, 68, 84));
    // Looks for one pixel in the pure text colour, whose red is the last pulse value, 15. The
    // shape of the letters may differ with the font.
    bool text = false;
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 80; ++x)
            text |= panel.pixel(x, y) == qRgb(15, 30, 30);
    EXPECT_TRUE(text);
}

TEST_F(Game, WipeRollsTheStagePictureOrTheRevealPicture)
{
    struct Case {
        const char* stage;
        int box;
        bool ticked;
        bool switched;
        const char* expected;
    } cases[] = {{"1", 0, false, false, "001.bmp"}, {"1", 0, false, true, "005.bmp"},
                 {"2", 1, true, true, "009.bmp"}};
    for (const Case& c : cases) {
        game->N_LabStage1->setText(c.stage);
        game->CheckBox[c.box]->setChecked(c.ticked);
        // Cleared for each case, so that SwitchPicture starts from the stage picture whatever the
        // case before left.
        game->N_FlgAltPicture1 = 0;
        if (c.switched)
            game->SwitchPicture();
        game->N_TimEffect3->setEnabled(true);
        game->N_IntScanY1 = 0;
        for (int tick = 1; tick < 65; ++tick)
            game->N_TimEffect3->fire();
        // 64 ticks of five rows make 320. The last four of the 324 rows come with the 65th tick,
        // which also resets the position and stops the timer.
        EXPECT_EQ(game->N_IntScanY1, 320);
        EXPECT_EQ(shown().copy(0, 0, 324, 320), picture(c.expected).copy(0, 0, 324, 320)) << c.stage;
        game->N_TimEffect3->fire();
        EXPECT_EQ(game->N_IntScanY1, 0);
        EXPECT_FALSE(game->N_TimEffect3->enabled());
        EXPECT_EQ(shown(), picture(c.expected)) << c.stage;
    }
}

TEST_F(Game, MissingFinishingMusicIsReportedAndTheRoundIsStillWon)
{
    // Removed before the round, so the failure comes at the moment of winning.
    ASSERT_TRUE(QFile::remove(dataPath("Tavrelon02.mid")));
    startRound();
    solveTable();
    game->N_TimTimer1->fire();
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_TRUE(dialogs->shown[0].startsWith("error: "));
    EXPECT_TRUE(dialogs->shown[0].contains("Tavrelon02.mid")) << dialogs->shown[0].toStdString();
    EXPECT_EQ(game->N_FlgSolved1, 1);
    EXPECT_EQ(game->N_FlgRound1, 0);
    EXPECT_FALSE(game->Image[0]->isEnabled());
    // The stage music returns to the box even though the finishing music could not be played.
    EXPECT_EQ(bgmBox(), game->N_StrBgm1);
    game->N_ImaMain1Click();
    EXPECT_EQ(game->N_FlgResults1, 1);
}
