/*
 * Checks what the player sees move: the spotlight frame, the face's animation and the preview
 * switch. Each direct call of a timer's handler is one tick, so the tests can compare the picture
 * before and after any single tick. For the spotlight, changed() and frameRegion() both give sets
 * of pixels, and comparing them catches a stray pixel as well as a missing one.
 */
#include "tests/game/GameTest.h"

#include "presentation/SpotlightFrame.h"
#include "rules/FaceLoops.h"

#include <QAction>
#include <set>

using presentation::Outline;

namespace {

using Pixels = std::set<std::pair<int, int>>;

// The pixels of `after` that differ from `before`.
Pixels changed(const QImage& before, const QImage& after)
{
    // The loops run over the size of `before`, so `after` must be at least as large.
    Pixels r;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                r.emplace(x, y);
    return r;
}

// The two outlines of a frame as pixels, right and bottom exclusive.
Pixels frameRegion(const std::array<Outline, 2>& frame)
{
    // The far edges are exclusive, so the last row and column drawn are y2 - 1 and x2 - 1. For
    // target 1 the outer outline of 52 by 52 gives 204 pixels and the inner one of 50 by 50 gives
    // 196, a frame of 400 pixels that is two wide.
    Pixels r;
    for (const Outline& o : frame)
        for (int y = o.y1; y < o.y2; ++y)
            for (int x = o.x1; x < o.x2; ++x)
                if (x == o.x1 || x == o.x2 - 1 || y == o.y1 || y == o.y2 - 1)
                    r.emplace(x, y);
    return r;
}

} // namespace

TEST(SpotlightFrame, RectanglesOfTargets1_2_7_36)
{
    using presentation::spotlightFrame;
    EXPECT_EQ(spotlightFrame(1), (std::array<Outline, 2>{{{0, 0, 52, 52}, {1, 1, 51, 51}}}));
    EXPECT_EQ(spotlightFrame(2), (std::array<Outline, 2>{{{0, 54, 52, 106}, {1, 55, 51, 105}}}));
    EXPECT_EQ(spotlightFrame(7), (std::array<Outline, 2>{{{54, 0, 106, 52}, {55, 1, 105, 51}}}));
    // Targets count from 1 in a grid of six by six with a step of 54. Target 36 is five steps
    // along both ways: 5 * 54 = 270, and 270 + 52 = 322 is its exclusive end.
    EXPECT_EQ(spotlightFrame(36), (std::array<Outline, 2>{{{270, 270, 322, 322}, {271, 271, 321, 321}}}));
}

TEST_F(Game, SpotlightDrawsARedFrameThenAWhiteOne)
{
    startRound();
    const QImage board = game->N_ImaWork1.image();
    game->N_TimSpot1Timer();
    EXPECT_EQ(shown(), board) << "a frame with nothing hovered";

    for (int k : {1, 2, 7, 36}) {
        game->ImageMouseMove(k);
        game->N_TimSpot1Timer();
        const QImage red = shown();
        // The comparison is with the bare board and not with the last frame, so the frame of the
        // target before must be gone as well.
        EXPECT_EQ(changed(board, red), frameRegion(presentation::spotlightFrame(k))) << "target " << k;
        const auto o = presentation::spotlightFrame(k)[0];
        EXPECT_EQ(red.pixel(o.x1, o.y1), qRgb(255, 0, 0));
        EXPECT_EQ(red.pixel(o.x2 - 1, o.y2 - 1), qRgb(255, 0, 0));
    }

    // Selecting keeps the last red frame; the white one follows the pointer.
    game->ImageMouseMove(8);
    game->N_TimSpot1Timer();
    const QImage hover = shown();
    game->ImageMouseDown(8);
    // The pointer is still on the picked target, and there the tick must leave the red frame as it
    // is.
    game->N_TimSpot1Timer();
    EXPECT_EQ(shown(), hover);
    game->ImageMouseMove(20);
    game->N_TimSpot1Timer();
    EXPECT_EQ(changed(hover, shown()), frameRegion(presentation::spotlightFrame(20)));
    EXPECT_EQ(shown().pixel(presentation::spotlightFrame(20)[1].x1, presentation::spotlightFrame(20)[1].y1),
              qRgb(255, 255, 255));
}

TEST_F(Game, IdleFaceBlinksOnItsTableAndStartsAgainAt44)
{
    game->N_CntFace1 = 0;
    game->N_FlgFace1 = 0;
    const QImage sheet = game->N_ImaCast2.image();
    const QImage rest = game->N_ImaCast1->picture().image();
    const struct {
        int tick, x, y;
    } expected[] = {{10, 0, 0},  {11, 0, 45}, {12, 0, 0},  {13, 60, 45}, {20, 0, 0},  {21, 0, 45}, {22, 0, 0},
                    {23, 60, 45}, {40, 0, 0}, {41, 0, 45}, {42, 0, 0},  {43, 0, 45}, {44, 60, 45}};
    for (int tick = 1; tick <= 44; ++tick) {
        const QImage before = game->N_ImaCast1->picture().image();
        game->N_TimFace1Timer();
        const QImage after = game->N_ImaCast1->picture().image();
        // A tick without an entry in the table must leave the picture as it was, so both the
        // frames and the gaps between them are checked.
        const auto* frame = std::find_if(std::begin(expected), std::end(expected),
                                         [tick](const auto& f) { return f.tick == tick; });
        if (frame != std::end(expected)) {
            EXPECT_EQ(after, sheet.copy(frame->x, frame->y, 60, 45)) << "tick " << tick;
        } else {
            EXPECT_EQ(after, before) << "tick " << tick;
        }
        if (tick < 10) {
            EXPECT_EQ(after, rest);
        }
    }
    EXPECT_EQ(game->N_CntFace1, 0);
}

TEST_F(Game, DangerFaceLoopsEvery32Ticks)
{
    game->N_CntFace1 = 0;
    game->N_FlgFace1 = 1;
    const QImage sheet = game->N_ImaCast2.image();
    const struct {
        int tick, x, y;
    } expected[] = {{11, 120, 45}, {13, 120, 0}, {31, 120, 45}, {32, 120, 0}};
    // `next` moves on only when a tick reaches its entry, and the count of 4 after the loop shows
    // that no entry was passed over.
    int next = 0;
    for (int tick = 1; tick <= 32; ++tick) {
        game->N_TimFace1Timer();
        if (next < 4 && expected[next].tick == tick) {
            EXPECT_EQ(game->N_ImaCast1->picture().image(), sheet.copy(expected[next].x, expected[next].y, 60, 45));
            ++next;
        }
    }
    EXPECT_EQ(next, 4);
    EXPECT_EQ(game->N_CntFace1, 0);
    // Back to idle at 25: nothing until the idle table's 40.
    game->N_FlgFace1 = 0;
    game->N_CntFace1 = 25;
    const QImage before = game->N_ImaCast1->picture().image();
    // Fourteen calls take the counter from 25 to 39, one short of the next idle frame.
    for (int tick = 26; tick < 40; ++tick)
        game->N_TimFace1Timer();
    EXPECT_EQ(game->N_ImaCast1->picture().image(), before);
}

TEST_F(Game, PreviewSwitchHidesAndShowsBothPictures)
{
    ASSERT_TRUE(game->N_MenOption3->isChecked());
    game->N_MenOption3Click();
    EXPECT_FALSE(game->N_MenOption3->isChecked());
    EXPECT_TRUE(game->N_ImaFace1->isHidden());
    EXPECT_TRUE(game->N_ImaFace2->isHidden());
    // Through the menu as the player uses it.
    game->N_MenOption3->trigger();
    // The direct call above shows that the handler flips the check mark itself. Going through the
    // menu must still flip it once overall, since a second flip would leave it unchecked.
    EXPECT_TRUE(game->N_MenOption3->isChecked());
    EXPECT_FALSE(game->N_ImaFace1->isHidden());
    EXPECT_FALSE(game->N_ImaFace2->isHidden());
}
