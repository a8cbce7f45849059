/*
 * Puts the game on the second of two monitors and checks that the console, the debug view and full
 * screen appear there too. SetUp moves the window and waits until Qt reports the new screen, so
 * each test can compare positions with right.
 */
#include "tests/game/FullScreenTest.h"

#include "console/TN_FrmSystem1.h"
#include "presentation/TN_FrmDebug1.h"

#include <QAction>
#include <QScreen>

// Two monitors side by side; the player has taken the game to the right one.
class Monitors : public FullScreen {
protected:
    void SetUp() override
    {
        // Checked first because at(1) below needs a second screen.
        ASSERT_EQ(QGuiApplication::screens().size(), 2) << "run on two screens";
        FullScreen::SetUp();
        right = QGuiApplication::screens().at(1);
        game->move(right->geometry().topLeft() + QPoint(100, 100));
        ASSERT_TRUE(QTest::qWaitFor([this] { return game->screen() == right; }, 2000));
    }
    static bool centredOn(const QWidget* w, const QScreen* s)
    {
        // The two distances are added, so a centre off by 2 across and 2 down passes, while 3 and
        // 2 fails.
        return (w->frameGeometry().center() - s->availableGeometry().center()).manhattanLength() <= 4; // a pixel each way for odd sizes
    }
    QScreen* right = nullptr;
};

TEST_F(Monitors, TheConsoleAndTheDebugViewOpenOnTheGamesMonitor)
{
    game->N_MenTool1Click();
    ASSERT_TRUE(N_FrmSystem1->isVisible());
    EXPECT_TRUE(centredOn(N_FrmSystem1, right)) << N_FrmSystem1->frameGeometry().center().x();

    game->N_MenDebug1->setEnabled(true);
    game->N_MenDebug1Click();
    ASSERT_TRUE(N_FrmDebug1->isVisible());
    EXPECT_TRUE(centredOn(N_FrmDebug1, right)) << N_FrmDebug1->frameGeometry().center().x();
}

TEST_F(Monitors, FullScreenAtTheDesktopsResolutionCoversTheGamesMonitorOnly)
{
    // The item is found by its caption; one that no longer matches triggers nothing and raises no
    // failure here.
    for (QAction* a : game->findChildren<QAction*>())
        if (a->text() == QStringLiteral("ﾃﾞｽｸﾄｯﾌﾟの解像度でﾌﾙｽｸﾘｰﾝ(&D)"))
            a->trigger();
    press(Qt::Key_F2);
    EXPECT_EQ(game->geometry(), right->geometry());
    EXPECT_EQ(display->calls, QStringList{});
    press(Qt::Key_F2);
    EXPECT_EQ(game->screen(), right) << "back on its own monitor";
}
