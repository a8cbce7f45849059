#include "tests/game/FullScreenTest.h"

#include "console/TN_FrmSystem1.h"

#include <QGuiApplication>

// A player who leaves the game during a round comes back to it paused, as
// Space would have left it; the game's own windows taking the keyboard leave
// nothing.

namespace {

enum class Leave { OtherProgram, Minimise, Hide };

class AutoPause : public FullScreen, public ::testing::WithParamInterface<Leave> {
protected:
    // What the application hears when the desktop gives the keyboard to
    // another program and back.
    static void setApplicationState(Qt::ApplicationState state) { Q_EMIT qApp->applicationStateChanged(state); }
    void leave()
    {
        // The window's own activation, still queued, would otherwise arrive
        // after the other program took the keyboard.
        QCoreApplication::processEvents();
        switch (GetParam()) {
        case Leave::OtherProgram: setApplicationState(Qt::ApplicationInactive); break;
        case Leave::Minimise: game->setWindowState(Qt::WindowMinimized); break;
        case Leave::Hide: game->hide(); break;
        }
        QCoreApplication::processEvents();
    }
    void comeBack()
    {
        switch (GetParam()) {
        case Leave::OtherProgram: setApplicationState(Qt::ApplicationActive); break;
        case Leave::Minimise: game->setWindowState(Qt::WindowNoState); break;
        case Leave::Hide: game->show(); break;
        }
        QApplication::setActiveWindow(game);
        QCoreApplication::processEvents();
    }
    void clocksRun(bool on) const
    {
        EXPECT_EQ(game->N_TimTimer1->enabled(), on);
        EXPECT_EQ(game->N_TimTimer2->enabled(), on);
        EXPECT_EQ(game->N_TimSpot1->enabled(), on);
    }
    // The empty frame with the white "STOP" over it.
    bool stopShown() const
    {
        const QImage board = shown(), frame = picture("Window1.bmp");
        int white = 0;
        for (int y = 100; y < 324; ++y)
            for (int x = 35; x < 324; ++x)
                white += board.pixel(x, y) == qRgb(255, 255, 255) && frame.pixel(x, y) != qRgb(255, 255, 255);
        return board.copy(0, 0, 324, 90) == frame.copy(0, 0, 324, 90) && white > 500;
    }
};

std::string leaveName(const ::testing::TestParamInfo<Leave>& info)
{
    const char* names[] = {"OtherProgram", "Minimise", "Hide"};
    return names[static_cast<int>(info.param)];
}

} // namespace

TEST_P(AutoPause, LeavingPausesTheRoundAndSpaceResumesIt)
{
    startRound();
    tickClock(3);
    tickGauge(5);
    leave();
    EXPECT_EQ(game->phase(), board::Phase::Paused);
    clocksRun(false);
    EXPECT_FALSE(game->Image[0]->isEnabled());

    comeBack();
    EXPECT_EQ(game->phase(), board::Phase::Paused) << "coming back resumes nothing";
    EXPECT_TRUE(stopShown());
    press(Qt::Key_Space);
    EXPECT_EQ(game->phase(), board::Phase::Playing);
    clocksRun(true);
    EXPECT_EQ(game->N_IntTime1, 297);
    EXPECT_EQ(game->N_IntGauge1, 595);
    EXPECT_EQ(shown(), game->N_ImaWork1.image());
}

TEST_P(AutoPause, APlayerWhoLeftDuringTheShuffleComesBackToAPausedRound)
{
    game->N_ImaMain1Click();
    for (int i = 0; i < 5; ++i)
        game->N_TimEffect2->fire();
    leave();
    EXPECT_EQ(game->phase(), board::Phase::Shuffling) << "nothing to pause yet";
    while (game->N_TimEffect2->enabled())
        game->N_TimEffect2->fire();
    EXPECT_EQ(game->phase(), board::Phase::Paused);
    clocksRun(false);
    comeBack();
    EXPECT_TRUE(stopShown());
    press(Qt::Key_Space);
    EXPECT_EQ(game->phase(), board::Phase::Playing);

    // Back before the shuffle ends: the round is handed over running.
    dialogs->answers.push_back(true);
    game->N_LabReset1Click();
    ASSERT_EQ(game->phase(), board::Phase::Shuffling);
    leave();
    comeBack();
    while (game->N_TimEffect2->enabled())
        game->N_TimEffect2->fire();
    EXPECT_EQ(game->phase(), board::Phase::Playing);
    clocksRun(true);
}

INSTANTIATE_TEST_SUITE_P(Ways, AutoPause, ::testing::Values(Leave::OtherProgram, Leave::Minimise, Leave::Hide), leaveName);

TEST_F(FullScreen, TheGamesOwnWindowsTakingTheKeyboardDoNotPause)
{
    startRound();
    N_FrmSystem1->show();
    QApplication::setActiveWindow(N_FrmSystem1);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), N_FrmSystem1);
    EXPECT_EQ(QGuiApplication::applicationState(), Qt::ApplicationActive);
    EXPECT_EQ(game->phase(), board::Phase::Playing);

    // Full screen and back hide the window for a moment as its border changes.
    press(Qt::Key_F2);
    QCoreApplication::processEvents();
    press(Qt::Key_F2);
    nextTurn();
    QCoreApplication::processEvents();
    EXPECT_EQ(game->phase(), board::Phase::Playing);
    EXPECT_TRUE(game->N_TimTimer1->enabled());
}
