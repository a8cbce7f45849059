#include "tests/game/GameTest.h"

#include "console/TN_FrmSystem1.h"
#include "platform/core/Guard.h"
#include "rules/FaceLoops.h"

#include <QTest>

// While the window is minimized or hidden nothing is drawn: the drawing timers
// wait and go on where they were once it is seen again; the music and the
// face's place in its loop are untouched.
namespace {

using Clock = platform::Timer::Clock;

struct Way {
    const char* name;
    void (*leave)(QWidget*);
    void (*back)(QWidget*);
};

const Way kWays[] = {
    {"hidden", [](QWidget* w) { w->hide(); }, [](QWidget* w) { w->show(); }},
    {"minimized", [](QWidget* w) { w->setWindowState(Qt::WindowMinimized); },
     [](QWidget* w) { w->setWindowState(Qt::WindowNoState); }},
};

} // namespace

TEST_F(Game, DrawingWaitsWhileTheWindowIsUnseen)
{
    Clock::time_point t{};
    platform::Timer::now = [&t] { return t; };
    game->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(game));
    game->N_TimClose1->fire();
    N_FrmSystem1->N_FlgBgmPlay1 = 1;
    const std::vector<platform::Timer*> drawing{game->N_TimSpot1, game->N_TimEffect1, game->N_TimDebug1};

    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        for (platform::Timer* timer : drawing)
            timer->setEnabled(true);
        game->N_TimEffect3->setEnabled(false);
        // The face two ticks into its loop; what a ticking face shows next, and when.
        game->N_TimFace1->setEnabled(false);
        game->N_FlgFace1 = 0;
        game->N_CntFace1 = 2;
        game->N_TimFace1->setEnabled(true);
        // A blank face, so that the coming frame shows.
        QImage blank(60, 45, QImage::Format_RGB32);
        blank.fill(Qt::black);
        game->N_ImaCast1->picture().setImage(blank);
        const int ticks = faces::quietFaceTicks(0, 2) + 1;
        for (int i = 0; i < ticks; ++i)
            game->N_TimFace1Timer();
        const QImage next = game->N_ImaCast1->picture().image();
        ASSERT_NE(next, blank);
        game->N_CntFace1 = 2;
        game->N_ImaCast1->picture().setImage(blank);
        const QImage face = game->N_ImaCast1->picture().image();

        way.leave(game);
        for (platform::Timer* timer : drawing)
            EXPECT_FALSE(timer->ticking());
        EXPECT_FALSE(game->N_TimFace1->ticking());
        // Long unseen, a handler running meanwhile: the face has not moved.
        t += std::chrono::seconds(10);
        platform::guard([] {});
        EXPECT_EQ(game->N_CntFace1, 2);
        // What the game changes meanwhile holds: the spotlight goes off, the
        // wipe comes on and waits.
        game->N_TimSpot1->setEnabled(false);
        game->N_TimEffect3->setEnabled(true);
        EXPECT_FALSE(game->N_TimEffect3->ticking());

        const Clock::time_point seenAt = t;
        way.back(game);
        EXPECT_FALSE(game->N_TimSpot1->ticking());
        EXPECT_TRUE(game->N_TimEffect1->ticking());
        EXPECT_TRUE(game->N_TimEffect3->ticking());
        EXPECT_TRUE(game->N_TimDebug1->ticking());
        EXPECT_EQ(N_FrmSystem1->N_FlgBgmPlay1, 1);
        // The face goes on from its place: its next frame, as many ticks on.
        ASSERT_TRUE(game->N_TimFace1->ticking());
        EXPECT_EQ(game->N_CntFace1, 2);
        EXPECT_EQ(game->N_ImaCast1->picture().image(), face);
        EXPECT_EQ(game->N_TimFace1->wakeTime() - seenAt, ticks * std::chrono::milliseconds(100));
        t = game->N_TimFace1->wakeTime();
        game->N_TimFace1->elapse();
        EXPECT_EQ(game->N_ImaCast1->picture().image(), next);
    }
    for (platform::Timer* timer : {game->N_TimSpot1, game->N_TimEffect1, game->N_TimEffect3, game->N_TimDebug1})
        timer->setEnabled(false);
    platform::Timer::now = [] { return Clock::now(); };
}
