/*
 * Runs the stage commands and the give-up question and checks what they leave behind: stage label,
 * score, flags, timers, cell table and pictures. Most tests call the game's handlers directly and
 * fire its timers by hand, so a round goes only as far as the test takes it. Where give-up asks
 * its question, the answer has to be queued in dialogs->answers before the call. The failure tests
 * take a picture away or limit file sizes, then compare the state with what it was before.
 */
#include "tests/game/GameTest.h"

#include "console/TN_FrmSystem1.h"
#include "platform/core/Guard.h"
#include "rules/DataFiles.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/PictureFiles.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <map>

TEST_F(Game, NextAndPreviousStageGoRoundTheRing)
{
    // Stages run from 1 to 4 and wrap at both ends; a label of 0 goes on to 1 and back to 4. The
    // second picture's number is the first's plus 4, so stage 2 has 002.bmp and 006.bmp.
    struct Case {
        const char* before;
        bool next;
        const char* after;
        const char* main;
        const char* alt;
    } cases[] = {
        {"1", true, "2", "002.bmp", "006.bmp"}, {"4", true, "1", "001.bmp", "005.bmp"},
        {"0", true, "1", "001.bmp", "005.bmp"}, {"1", false, "4", "004.bmp", "008.bmp"},
        {"3", false, "2", "002.bmp", "006.bmp"}, {"0", false, "4", "004.bmp", "008.bmp"},
    };
    for (const Case& c : cases) {
        game->N_LabStage1->setText(c.before);
        // Something other than 0, so that the zeros below prove a reset.
        game->N_IntScore1 = 1234;
        c.next ? game->N_MenNext1Click() : game->R1Click();
        EXPECT_EQ(game->N_LabStage1->text(), c.after) << c.before << (c.next ? " next" : " previous");
        EXPECT_EQ(game->N_IntScore1, 0);
        EXPECT_EQ(game->N_LabScore8->text(), "0");
        const QImage main = picture(c.main);
        // Cells count from 0 and pieces from 1, so piece i + 1 in cell i is the solved picture:
        // piece 1 in cell 0, piece 36 in cell 35.
        for (int i = 0; i < 36; ++i)
            ASSERT_TRUE(cellShows(shown(), i, i + 1, main)) << c.after << " cell " << i;
        EXPECT_EQ(game->N_ImaFace1->picture().image(), main) << c.after;
        EXPECT_EQ(game->N_ImaFace2->picture().image(), picture(c.alt)) << c.after;
    }
}

TEST_F(Game, StageCommandsAbortARoundInPlay)
{
    using Command = void (TN_FrmMain1::*)();
    for (Command command : {&TN_FrmMain1::N_MenNew1Click, &TN_FrmMain1::N_MenNext1Click, &TN_FrmMain1::R1Click}) {
        startRound();
        tickClock(1);
        // Switched on by hand, so that finding these two off afterwards is the command's doing,
        // whatever startRound left them at.
        game->N_TimEffect1->setEnabled(true);
        game->N_TimBGM1->setEnabled(true);
        (game->*command)();
        EXPECT_EQ(game->N_FlgRound1, 0);
        EXPECT_EQ(game->N_FlgGame1, 0);
        EXPECT_EQ(game->N_FlgFace1, 0);
        EXPECT_EQ(game->N_FlgSolved1, 0);
        EXPECT_EQ(game->N_FlgResults1, 0);
        for (auto* timer : {game->N_TimTimer1, game->N_TimTimer2, game->N_TimSpot1, game->N_TimEffect1, game->N_TimBGM1})
            EXPECT_FALSE(timer->enabled());
        EXPECT_TRUE(game->N_MenOption3->isEnabled());
        EXPECT_FALSE(game->Image[0]->isEnabled());
        for (int i = 0; i < 36; ++i)
            EXPECT_EQ(game->N_TblCell1[i], i + 1);
        EXPECT_EQ(N_FrmSystem1->N_StaBgm1->text(), QString()) << "music still playing";
    }
}

TEST_F(Game, NewGameGoesBackToStage1WithoutWorkingCopies)
{
    game->N_LabStage1->setText("2");
    game->N_MenNext1Click(); // stage 3's pictures everywhere, through the working copies
    ASSERT_EQ(game->N_ImaWork3.image(), picture("003.bmp"));
    // Graphic0.bmp holds stage 3's main picture at this point. A new game that wrote stage 1's
    // picture through it would change the file and fail the comparison below.
    const QImage copy = picture("Graphic0.bmp");
    game->N_MenNew1Click();
    EXPECT_EQ(game->N_LabStage1->text(), "1");
    EXPECT_EQ(picture("Graphic0.bmp"), copy) << "new game wrote a working copy";
    EXPECT_EQ(game->N_ImaWork3.image(), picture("001.bmp"));
    EXPECT_EQ(game->N_ImaWork7.image(), picture("005.bmp"));
    EXPECT_EQ(game->N_ImaWork10.image(), picture("009.bmp"));
    EXPECT_EQ(game->N_ImaFace1->picture().image(), picture("001.bmp"));
    EXPECT_EQ(game->N_ImaFace2->picture().image(), picture("005.bmp"));
    for (int i = 0; i < 36; ++i)
        ASSERT_TRUE(cellShows(shown(), i, i + 1, picture("001.bmp"))) << "cell " << i;
}

TEST_F(Game, GiveUpYesStartsTheStageAgainKeepingTheScore)
{
    startRound();
    game->N_IntScore1 = 4200;
    tickClock(40);
    game->ImageMouseDown(1);
    game->ImageMouseDown(2);
    dialogs->answers.push_back(true);
    game->N_LabReset1Click();
    EXPECT_EQ(dialogs->shown, QStringList{"confirm (default No): ギブアップしますか？"});
    EXPECT_EQ(game->N_FlgRound1, 1);
    EXPECT_EQ(game->N_FlgGame1, 1);
    // Both clocks are full again, though 40 ticks had taken the time down to 260; the score is
    // what carries over.
    EXPECT_EQ(game->N_IntTime1, 300);
    EXPECT_EQ(game->N_IntGauge1, 600);
    EXPECT_EQ(game->N_IntScore1, 4200);
    EXPECT_TRUE(game->N_TimEffect2->enabled());
    EXPECT_FALSE(game->N_TimTimer1->enabled());
    // No tick of the new shuffle has been fired, so the table stands in solved order. After a
    // finished shuffle cell 0 would hold 15.
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(game->N_TblCell1[i], i + 1);
}

TEST_F(Game, GiveUpNoResumesTheRoundAsItWas)
{
    startRound();
    tickClock(40);
    tickGauge(3);
    const QImage board = game->N_ImaWork1.image();
    dialogs->answers.push_back(false);
    game->N_LabReset1Click();
    // Each tick takes off one: 300 less 40 is 260, and 600 less 3 is 597. The question itself
    // costs no time.
    EXPECT_EQ(game->N_IntTime1, 260);
    EXPECT_EQ(game->N_IntGauge1, 597);
    EXPECT_TRUE(game->N_TimTimer1->enabled());
    EXPECT_TRUE(game->N_TimTimer2->enabled());
    EXPECT_TRUE(game->N_TimSpot1->enabled());
    EXPECT_TRUE(game->N_ImaLife1->isEnabled());
    EXPECT_TRUE(game->Image[0]->isEnabled());
    // The board is taken off the screen while the question is open, so this checks that it is
    // drawn back.
    EXPECT_EQ(shown(), board);
}

TEST_F(Game, GiveUpZoneOutsideARoundDoesNothing)
{
    const QImage board = shown();
    game->N_LabReset1Click();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_EQ(shown(), board);
}

TEST_F(Game, TheOpeningShuffleIgnoresSpaceAndGiveUp)
{
    game->N_ImaMain1Click();
    // Five ticks leave the shuffle part way, so that the key and the click below arrive in the
    // middle of it.
    for (int i = 0; i < 5; ++i)
        game->N_TimEffect2->fire();
    const QImage during = shown();
    game->FormKeyDown(32);
    game->N_LabReset1Click();
    EXPECT_EQ(game->N_FlgPause1, 0);
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_EQ(shown(), during);
    // The timer has to switch itself off at the last step, or this loop would never end.
    while (game->N_TimEffect2->enabled())
        game->N_TimEffect2->fire();
    // The round starts from the usual arrangement, with its clocks running.
    EXPECT_EQ(game->N_TblCell1[0], 15);
    EXPECT_EQ(game->N_TblCell1[35], 26);
    EXPECT_TRUE(game->N_TimTimer1->enabled());
    EXPECT_TRUE(game->Image[0]->isEnabled());
}

TEST_F(Game, AStageChangeEndsTheOpeningShuffle)
{
    for (auto command : {&TN_FrmMain1::N_MenNext1Click, &TN_FrmMain1::R1Click}) {
        game->N_ImaMain1Click();
        for (int i = 0; i < 7; ++i)
            game->N_TimEffect2->fire();
        (game->*command)();
        EXPECT_FALSE(game->N_TimEffect2->enabled());
        // The step count must go back to 0 here. Left part way, it would make the next shuffle
        // start in the middle and end in another arrangement than the 15 and 26 checked below.
        EXPECT_EQ(game->N_CntEffect1, 0);
        EXPECT_TRUE(game->N_MenNew1->isEnabled());
        EXPECT_FALSE(game->Image[0]->isEnabled());
        // The next round shuffles from its first step again.
        startRound();
        EXPECT_EQ(game->N_TblCell1[0], 15);
        EXPECT_EQ(game->N_TblCell1[35], 26);
        // Ends the round, so that the next pass clicks a waiting board again.
        game->N_MenNew1Click();
    }
}

TEST_F(Game, GivingUpWhilePausedLeavesSpaceAbleToPause)
{
    // No goes straight back to the round, Yes starts the stage again with a shuffle; the pause has
    // to be gone on both ways.
    for (bool giveUp : {false, true}) {
        startRound();
        game->FormKeyDown(32);
        ASSERT_EQ(game->N_FlgPause1, 1);
        dialogs->answers = {giveUp};
        game->N_LabReset1Click();
        EXPECT_EQ(game->N_FlgPause1, 0) << giveUp;
        // Space is ignored during a shuffle, so after Yes it has to run out first. After No the
        // timer is already off and the loop does nothing.
        while (game->N_TimEffect2->enabled())
            game->N_TimEffect2->fire();
        game->FormKeyDown(32);
        EXPECT_EQ(game->N_FlgPause1, 1) << giveUp;
        EXPECT_FALSE(game->N_TimTimer1->enabled()) << giveUp;
        game->N_MenNew1Click();
    }
}

// A stage change reads its pictures before it touches the round: one that
// fails during the opening shuffle leaves the shuffle and the stage going.
TEST_F(Game, AStageChangeThatFailsDuringTheShuffleLeavesTheRoundAsItWas)
{
    // Going on from stage 1 needs 002.bmp, while the round under way does not, so only the stage
    // change fails.
    ASSERT_TRUE(QFile::remove(dataPath("002.bmp")));
    game->N_ImaMain1Click();
    for (int i = 0; i < 7; ++i)
        game->N_TimEffect2->fire();
    const QString stage = game->N_LabStage1->text();
    const int step = game->N_CntEffect1;
    // The failure comes out of guard as one entry in dialogs->shown, and the test can go on to
    // look at the round.
    platform::guard([this] { game->N_MenNext1Click(); });
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_TRUE(dialogs->shown[0].contains("002.bmp")) << dialogs->shown[0].toStdString();
    EXPECT_EQ(game->N_LabStage1->text(), stage);
    EXPECT_TRUE(game->N_TimEffect2->enabled());
    EXPECT_EQ(game->N_CntEffect1, step);
    EXPECT_EQ(game->N_FlgRound1, 1);
    // Running the shuffle to its end shows that the round is still playable, not just that its
    // flags look unchanged.
    while (game->N_TimEffect2->enabled())
        game->N_TimEffect2->fire();
    EXPECT_EQ(game->phase(), board::Phase::Playing);
    EXPECT_TRUE(game->N_TimTimer1->enabled());
}

// F6 as the player presses it, on a full disk: the message names the working
// copy, and the stage stays as it was: its label, its working copies, the
// board and the score.
TEST_F(Game, NextStageOnAFullDiskChangesNothing)
{
    game->show();
    QApplication::setActiveWindow(game);
    game->N_LabStage1->setText("1");
    // This first press has room to write, so the working copies exist and belong to stage 2 before
    // they are recorded for comparison.
    QTest::keyClick(game, Qt::Key_F6);
    ASSERT_EQ(game->N_LabStage1->text(), "2");
    ASSERT_TRUE(dialogs->shown.isEmpty());
    std::map<QString, QByteArray> copies;
    for (const QLatin1String name : files::kWorkingCopies) {
        copies[name] = readBytes(dataPath(name));
        ASSERT_FALSE(copies[name].isEmpty()) << name.data();
    }
    game->N_IntScore1 = 300;
    const QImage board = shown();
    {
        // The limit lasts for this block only. It has to be smaller than Graphic0.bmp, or the
        // write would succeed and the stage would change.
        FileSizeLimit full(100000);
        QTest::keyClick(game, Qt::Key_F6);
    }
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_TRUE(dialogs->shown[0].contains("Graphic0.bmp")) << dialogs->shown[0].toStdString();
    EXPECT_EQ(game->N_LabStage1->text(), "2");
    for (const QLatin1String name : files::kWorkingCopies)
        EXPECT_EQ(readBytes(dataPath(name)), copies[name]) << name.data();
    // A save through a temporary file, as QSaveFile does it, uses names like Graphic0.bmp.abc.
    // None may stay behind after the failure, hidden ones included.
    EXPECT_EQ(QDir(dir->path()).entryList({"*.bmp.*"}, QDir::AllEntries | QDir::Hidden), QStringList());
    EXPECT_EQ(shown(), board);
    for (int i = 0; i < 36; ++i)
        ASSERT_TRUE(cellShows(shown(), i, i + 1, picture("002.bmp"))) << "cell " << i;
    // The picture in memory has to stay with the label and the files; stage 3's here would mean
    // the change was half made.
    EXPECT_EQ(game->N_ImaWork3.image(), picture("002.bmp"));
    EXPECT_EQ(game->N_IntScore1, 300);

    // With room again the same key goes on to stage 3.
    QTest::keyClick(game, Qt::Key_F6);
    // Going from 2 to 3, and not to 4, shows that the failed press did not count.
    EXPECT_EQ(game->N_LabStage1->text(), "3");
    EXPECT_EQ(picture("Graphic0.bmp"), picture("003.bmp"));
}
