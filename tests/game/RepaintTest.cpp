/*
 * Counts the paint events a control gets and compares the window's back buffer before and after a
 * forced repaint. Paints records the regions from the moment it is created, and Repaints supplies
 * the exposed window and the comparison. Tests usually let the picture settle, create a Paints,
 * run single ticks and then check both how much was painted and whether the result is complete.
 * The last test turns to the timers and checks which of them run between rounds.
 */
#include "tests/game/GameTest.h"

#include "console/TN_FrmSystem1.h"
#include "presentation/SpotlightFrame.h"

#include <QBackingStore>
#include <QPaintEvent>
#include <QTest>
#include <vector>

// Pictures are repainted only where their pixels change, and the screen then
// shows exactly what a complete repaint draws. Runs at every screen ratio.
namespace {

// The regions a control is painted in.
class Paints : public QObject {
public:
    // Paints made before this point are not counted, so a test creates the object only after the
    // drawing it wants to leave out.
    explicit Paints(QWidget* control) { control->installEventFilter(this); }
    std::vector<QRegion> regions;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent*>(e)->region());
        // Returning false lets the event go on to the control, which still paints itself.
        return false;
    }
};

QRect frameBounds(int target)
{
    // A QRect made from two corners includes both of them, hence the - 1: target 1 gives (0, 0) to
    // (51, 51), which is 52 wide.
    const auto outer = presentation::spotlightFrame(target)[0];
    return QRect(QPoint(outer.x1, outer.y1), QPoint(outer.x2 - 1, outer.y2 - 1));
}

} // namespace

class Repaints : public Game {
protected:
    void SetUp() override
    {
        Game::SetUp();
        game->show();
        // The back buffer can be read only once the window is really on the screen. A failure here
        // keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(game));
    }

    // The window as the screen shows it after the repaints so far (the
    // deferred ones of other controls included): the window's back buffer,
    // in device pixels.
    QImage onScreen() const
    {
        QCoreApplication::processEvents();
        QPaintDevice* buffer = game->backingStore()->paintDevice();
        // The cast below is valid only for a buffer that is a QImage. For another kind the result
        // is a null image, which upToDate() counts as a failure.
        if (buffer->devType() != QInternal::Image)
            return {};
        return static_cast<QImage*>(buffer)->convertToFormat(QImage::Format_RGB32);
    }
    // Whether the screen shows what a complete repaint of the control draws.
    bool upToDate(QWidget* control) const
    {
        // The order matters: the screen is read first, because the forced repaint would cover up
        // whatever an earlier partial repaint had missed.
        const QImage before = onScreen();
        control->repaint();
        // Two null images compare equal, so without the null check an unreadable buffer would
        // pass.
        return !before.isNull() && onScreen() == before;
    }
};

TEST_F(Repaints, TheSpotlightRepaintsOnlyTheFramesItMoves)
{
    startRound();
    game->N_TimSpot1Timer();
    Paints paints(game->N_ImaMain1);
    for (int i = 0; i < 3; ++i)
        game->N_TimSpot1Timer();
    EXPECT_TRUE(paints.regions.empty()) << "a still pointer repaints nothing";

    int previous = 0;
    for (int k : {1, 2, 7, 36}) {
        // upToDate() forces a repaint of its own at the end of each pass, which is recorded too
        // and has to be dropped here.
        paints.regions.clear();
        game->ImageMouseMove(k);
        game->N_TimSpot1Timer();
        // No events are processed between the tick and this check, so the paint must happen within
        // the tick itself, and old and new frame must go in one paint.
        ASSERT_EQ(paints.regions.size(), 1u) << "target " << k;
        // One pixel of slack is allowed on every side: a frame of 52 by 52 may repaint 54 by 54.
        QRegion frames = QRegion(frameBounds(k).adjusted(-1, -1, 1, 1));
        // Targets count from 1, so 0 means that there is no earlier frame to wipe out.
        if (previous)
            frames += frameBounds(previous).adjusted(-1, -1, 1, 1);
        EXPECT_TRUE((paints.regions[0] - frames).isEmpty()) << "target " << k;
        EXPECT_TRUE(upToDate(game->N_ImaMain1)) << "target " << k;
        previous = k;
    }

    // The white frame follows the pointer over the red one.
    game->ImageMouseDown(36);
    game->ImageMouseMove(29);
    game->N_TimSpot1Timer();
    EXPECT_TRUE(upToDate(game->N_ImaMain1));
}

TEST_F(Repaints, AStillSpotlightTouchesNoPictureAndShowsTheBoardOnceItChanges)
{
    startRound();
    game->ImageMouseMove(7);
    game->N_TimSpot1Timer();
    const auto revisions = [&] {
        return std::vector<quint64>{game->N_ImaWork5.revision(), game->N_ImaWork6.revision(),
                                    game->N_ImaMain1->picture().revision()};
    };
    const std::vector<quint64> drawn = revisions();
    game->N_TimSpot1Timer();
    EXPECT_EQ(revisions(), drawn) << "a tick with nothing new draws nothing";

    // The pointer stays where it is, so only the changed board can make the next tick draw. Pixel
    // (20, 20) lies inside the new square and outside target 7's frame, which begins at 54 in one
    // direction.
    game->N_ImaWork1.setBrushColor(QColor(255, 0, 255));
    game->N_ImaWork1.fillRect(0, 0, 30, 30);
    game->N_TimSpot1Timer();
    EXPECT_EQ(game->N_ImaMain1->picture().image().pixel(20, 20), qRgb(255, 0, 255));
    EXPECT_TRUE(upToDate(game->N_ImaMain1));
}

TEST_F(Repaints, TheIdleFacePaintsOnlyItsFrames)
{
    game->N_CntFace1 = 0;
    game->N_FlgFace1 = 0;
    Paints paints(game->N_ImaCast1);
    int changes = 0;
    for (int tick = 1; tick <= 44; ++tick) {
        const QImage before = game->N_ImaCast1->picture().image();
        game->N_TimFace1Timer();
        // The comparison adds 1 or 0, so the number of paints must keep step with the number of
        // real changes: one for each new picture and none for a tick that keeps the old one.
        changes += game->N_ImaCast1->picture().image() != before;
        EXPECT_EQ(paints.regions.size(), size_t(changes)) << "tick " << tick;
    }
    // The idle table has thirteen frames up to tick 44, and the first may be the picture already
    // showing, which leaves twelve changes.
    EXPECT_GE(changes, 12);
    EXPECT_TRUE(upToDate(game->N_ImaCast1));
}

TEST_F(Repaints, TheGaugeRepaintsItsOneColumn)
{
    startRound();
    tickGauge(2);
    Paints paints(game->N_ImaLife1);
    const int column = game->N_IntGauge1;
    tickGauge(1);
    ASSERT_EQ(paints.regions.size(), 1u);
    // After two ticks the gauge stands at 598, and the third takes away column 598. The region
    // allowed is that column with one pixel of slack around it, columns 597 to 599.
    EXPECT_TRUE((paints.regions[0] - QRegion(column - 1, -1, 3, 14)).isEmpty());
    EXPECT_TRUE(upToDate(game->N_ImaLife1));
}

// Between rounds, once the splash is gone, only the face's timer runs, and it
// sleeps until its next frame.
TEST_F(Repaints, NoTimerRunsBetweenRoundsButTheFacesToItsNextFrame)
{
    game->N_TimClose1->fire();
    std::vector<QString> running;
    // Timers are found as children of the two forms, and those still running are listed by
    // interval, so a failure tells which one it was.
    for (const QObject* owner : {static_cast<QObject*>(game), static_cast<QObject*>(N_FrmSystem1)})
        for (const auto* timer : owner->findChildren<platform::Timer*>())
            if (timer->enabled())
                running.push_back(timer == game->N_TimFace1 ? QStringLiteral("face")
                                                            : QStringLiteral("every %1 ms").arg(timer->interval()));
    EXPECT_EQ(running, std::vector<QString>{QStringLiteral("face")});

    // The time is read before the timer is switched on, so a slow machine can only make the
    // measured wait longer and never push it below the lower bound.
    const auto start = platform::Timer::now();
    game->N_TimFace1->setEnabled(false);
    game->N_CntFace1 = 0;
    game->N_FlgFace1 = 0;
    // Switching the timer off and on again makes it work out its wake time from the counter and
    // flag just set. The first idle frame is at tick 10, so a wait of 1000 ms means 100 ms a tick,
    // slept through in one go.
    game->N_TimFace1->setEnabled(true);
    const auto firstFrameIn = game->N_TimFace1->wakeTime() - start;
    EXPECT_GE(firstFrameIn, std::chrono::milliseconds(1000));
    EXPECT_LT(firstFrameIn, std::chrono::milliseconds(1100));
}
