/*
 * Checks the small rule functions that need no window: stage captions, scores, clock and gauge
 * events, phases, face animation, board geometry and picture names. The tests are independent of
 * one another and call the rules directly with plain values. Where a rule fires at thresholds, the
 * test runs through the whole countdown, so an event at a wrong moment is caught as well as a
 * missing one.
 */
#include "rules/BoardGeometry.h"
#include "rules/DataFiles.h"
#include "rules/EditRows.h"
#include "rules/FaceLoops.h"
#include "rules/RoundClock.h"
#include "rules/RoundPhase.h"
#include "rules/Scoring.h"
#include "rules/StageRing.h"

#include <gtest/gtest.h>

#include <set>

TEST(StageRing, NextPreviousAndAdvanceFromEveryCaption)
{
    // next and previous go round 1 to 4 and never lead to "0" or "ALL". advance differs at the
    // end, where "4" gives "ALL". Captions outside the ring, such as "x", come back unchanged.
    const struct {
        const char* caption;
        const char* next;
        const char* previous;
        const char* advance;
    } cases[] = {
        {"0", "1", "4", "1"}, {"1", "2", "4", "2"}, {"2", "3", "1", "3"}, {"3", "4", "2", "4"},
        {"4", "1", "3", "ALL"}, {"ALL", "ALL", "ALL", "ALL"}, {"x", "x", "x", "x"},
    };
    for (const auto& c : cases) {
        const QString caption = QLatin1String(c.caption);
        EXPECT_EQ(stages::next(caption), QLatin1String(c.next)) << c.caption;
        EXPECT_EQ(stages::previous(caption), QLatin1String(c.previous)) << c.caption;
        EXPECT_EQ(stages::advance(caption), QLatin1String(c.advance)) << c.caption;
    }
}

TEST(StageRing, OnlyTheFourStagesHaveANumber)
{
    for (int s = 1; s <= 4; ++s)
        EXPECT_EQ(stages::number(QString::number(s)), s);
    // "01" is here because an ordinary number conversion would read it as 1; the caption has to
    // match exactly.
    for (const char* other : {"0", "ALL", "5", "", "01"})
        EXPECT_EQ(stages::number(QLatin1String(other)), 0) << other;
}

TEST(Scoring, TimeBonusHasAFloorAndLifeCountsFiftyAPoint)
{
    const struct {
        int time, gauge, timeBonus, lifeBonus;
    } cases[] = {{300, 600, 30000, 30000}, {10, 0, 1000, 0}, {0, 1, 1000, 50}, {-1, 0, 1000, 0}, {11, 100, 1100, 5000}};
    // A time of 11 gives 11 × 100 = 1100, while 10, 0 and -1 all give the floor of 1000. A gauge
    // of 100 gives 100 × 50 = 5000.
    for (const auto& c : cases) {
        const scoring::RoundScore s = scoring::roundScore(c.time, c.gauge);
        EXPECT_EQ(s.timeBonus, c.timeBonus) << c.time;
        EXPECT_EQ(s.lifeBonus, c.lifeBonus) << c.gauge;
        EXPECT_EQ(s.total, c.timeBonus + c.lifeBonus);
    }
    EXPECT_EQ(scoring::highScore(500, 400), 500);
    EXPECT_EQ(scoring::highScore(300, 400), 400);
}

TEST(RoundClock, EachThresholdFiresOnceAndNotOnASolvedBoard)
{
    int warnings = 0, dangers = 0, timeUps = 0;
    // Starts one below the full clock, the first value after a tick, and goes on to -1 because
    // time is up one tick after 0, not at 0.
    for (int time = board::kRoundClock - 1; time >= -1; --time) {
        const board::ClockEvents e = board::clockTick(time, false);
        warnings += e.warningMusic;
        dangers += e.danger;
        timeUps += e.timeUp;
        EXPECT_EQ(e.warningMusic, time == 30);
        EXPECT_EQ(e.danger, time == 100);
        EXPECT_EQ(e.timeUp, time == -1);
    }
    EXPECT_EQ(warnings + dangers + timeUps, 3);
    // The same three thresholds with the board solved: none may fire.
    for (int time : {100, 30, -1}) {
        const board::ClockEvents e = board::clockTick(time, true);
        EXPECT_FALSE(e.warningMusic || e.danger || e.timeUp) << time;
    }
}

TEST(RoundClock, TheGaugeSwitchesPicturesEveryHundredAndWarnsAtTwoHundred)
{
    // The values are collected in falling order, so the comparison also shows that neither 0 nor
    // -1 switches the picture. At 200 the switch and the danger come together.
    std::vector<int> switches;
    std::vector<int> dangers;
    for (int gauge = board::kFullGauge - 1; gauge >= -1; --gauge) {
        const board::GaugeEvents e = board::gaugeTick(gauge);
        if (e.switchPicture)
            switches.push_back(gauge);
        if (e.danger)
            dangers.push_back(gauge);
    }
    EXPECT_EQ(switches, (std::vector<int>{500, 400, 300, 200, 100}));
    EXPECT_EQ(dangers, std::vector<int>{200});
}

TEST(RoundPhase, TheFlagsNameOnePhase)
{
    using board::Phase;
    // The round flag is left unset throughout, so the phase has to come from the other flags.
    const struct {
        board::RoundFlags flags;
        Phase phase;
    } cases[] = {
        {{}, Phase::Waiting},
        {{.N_FlgGame1 = 1, .shuffling = true}, Phase::Shuffling},
        {{.N_FlgGame1 = 1}, Phase::Playing},
        {{.N_FlgGame1 = 1, .N_FlgPause1 = 1}, Phase::Paused},
        {{.N_FlgSolved1 = 1}, Phase::Cleared},
        {{.N_FlgSolved1 = 1, .N_FlgResults1 = 1}, Phase::Results},
        // A pause left behind by a round that ended is no longer a pause.
        {{.N_FlgPause1 = 1}, Phase::Waiting},
    };
    for (const auto& c : cases)
        EXPECT_EQ(board::phaseOf(c.flags), c.phase) << static_cast<int>(c.phase);
    EXPECT_TRUE(board::inRound(Phase::Paused));
    EXPECT_FALSE(board::inRound(Phase::Cleared));
}

TEST(FaceLoops, TheIdleLoopShowsThirteenFramesIn44TicksAndSleepsBetween)
{
    EXPECT_EQ(faces::kIdleLoop.size(), 13u);
    EXPECT_EQ(faces::kIdleLoop.back().tick, 44);
    // From tick 0 nine ticks pass quietly, so the next frame falls on tick 10. From 13 six pass
    // and the next falls on 20.
    EXPECT_EQ(faces::quietFaceTicks(0, 0), 9);  // ticks 1..9 only count
    EXPECT_EQ(faces::quietFaceTicks(0, 13), 6); // 14..19
    EXPECT_EQ(faces::quietFaceTicks(1, 13), 17);
    EXPECT_GE(faces::quietFaceTicks(0, 44), 1000); // past its loop: never again
    EXPECT_TRUE(faces::faceLoop(2).empty());
}

TEST(BoardGeometry, CellsRunColumnByColumnAndStayInsideTheBoard)
{
    // Cell 1 lies below cell 0 and cell 6 to its right, so columns hold six cells. The step is 56
    // - 2 = 54 pixels.
    EXPECT_EQ(board::cellX(0), 2);
    EXPECT_EQ(board::cellY(1), 56);
    EXPECT_EQ(board::cellX(6), 56);
    for (int i = 0; i < board::kCells; ++i) {
        // The far edge must keep the same margin of 2 that cell 0 has at the near edge.
        EXPECT_LE(board::cellX(i) + board::kPiece, board::kSize - 2) << i;
        EXPECT_LE(board::cellY(i) + board::kPiece, board::kSize - 2) << i;
    }
}

TEST(DataFiles, EachEditRowWritesADifferentStagePictureAndAllTwelveAreCovered)
{
    // Sets ignore order, so the rows need not follow the order of the picture list.
    std::set<QString> targets;
    for (const edit::EditRow& row : edit::kEditRows)
        targets.insert(QLatin1String(row.target));
    std::set<QString> pictures(files::kStagePictures.begin(), files::kStagePictures.end());
    EXPECT_EQ(targets, pictures);
    EXPECT_EQ(files::stagePicture(1, 1), QLatin1String("001.bmp"));
    // The second argument moves on by four pictures: (2 - 1) × 4 + 4 = 8, and below (3 - 1) × 4 +
    // 3 = 11.
    EXPECT_EQ(files::stagePicture(4, 2), QLatin1String("008.bmp"));
    EXPECT_EQ(files::stagePicture(3, 3), QLatin1String("011.bmp"));
}
