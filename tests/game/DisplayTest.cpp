#include "tests/game/GameTest.h"

#include "console/TN_FrmSystem1.h"
#include "platform/display/ScaledStage.h"
#include "platform/system/DocumentOpener.h"
#include "tests/support/RecordingDisplayMode.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>

namespace {

const QString kFullScreenCaption = QStringLiteral("ﾌﾙｽｸﾘｰﾝ表示(&F)");
const QString kWindowCaption = QStringLiteral("ｳｲﾝﾄﾞｳ表示(&F)");

class RecordingOpener : public platform::DocumentOpener {
public:
    QStringList opened;
    bool open(const QString& path) override
    {
        opened << path;
        return true;
    }
};

class FullScreen : public Game {
protected:
    void SetUp() override
    {
        auto mode = std::make_unique<RecordingDisplayMode>();
        display = mode.get();
        platform::setDisplayMode(std::move(mode));
        auto opener = std::make_unique<RecordingOpener>();
        documents = opener.get();
        platform::setDocumentOpener(std::move(opener));
        Game::SetUp();
        game->show();
        QApplication::setActiveWindow(game);
    }

    void TearDown() override
    {
        Game::TearDown();
        platform::setDisplayMode(platform::makeFixedDisplayMode());
        platform::setDocumentOpener(nullptr);
    }

    bool topMenuShown() const
    {
        return game->N_MenEnd1->isVisible() && game->N_MenOption1->menuAction()->isVisible()
            && game->N_MenTool1->isVisible() && game->N_MenHelp1->isVisible();
    }
    bool topMenuHidden() const
    {
        return !game->N_MenEnd1->isVisible() && !game->N_MenOption1->menuAction()->isVisible()
            && !game->N_MenTool1->isVisible() && !game->N_MenHelp1->isVisible();
    }
    // A key as the player presses it on the game's window.
    void press(Qt::Key key)
    {
        QApplication::setActiveWindow(game);
        QTest::keyClick(game, key);
    }
    bool frameless() const { return game->windowFlags() & Qt::FramelessWindowHint; }
    void moveOverStrip()
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(300, 5), QPointF(300, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(game->N_LabFull1, &move);
    }
    QByteArray saved() const
    {
        QFile f(dataPath("SeveData.wqr"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    RecordingDisplayMode* display = nullptr;
    RecordingOpener* documents = nullptr;
};

} // namespace

TEST_F(FullScreen, F2TwiceGivesTheWindowBackWhole)
{
    const QRect windowed = game->geometry();
    game->N_MenFull1Click();
    EXPECT_EQ(game->N_MenFull1->text(), kWindowCaption);
    EXPECT_TRUE(frameless());
    EXPECT_TRUE(topMenuHidden());
    EXPECT_EQ(game->N_FlgFullScreen1, 1);
    EXPECT_EQ(display->calls, QStringList{"enter"});
    EXPECT_EQ(game->geometry(), display->area) << "the window covers the switched output";
    EXPECT_EQ(game->client->size(), QSize(640, 480));
    auto* stage = game->findChild<platform::ScaledStage*>();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->geometry(), QRect(0, 0, 640, 480));
    EXPECT_EQ(stage->placement(), QRect(0, 0, 640, 480)) << "a switched output shows the scene unscaled";

    // The key, as a player presses it with the menu hidden.
    press(Qt::Key_F2);
    EXPECT_EQ(game->N_MenFull1->text(), kFullScreenCaption);
    EXPECT_FALSE(frameless());
    EXPECT_TRUE(topMenuShown());
    EXPECT_TRUE(game->menuBar()->isVisible());
    EXPECT_EQ(game->N_FlgFullScreen1, 0);
    EXPECT_EQ(display->calls, (QStringList{"enter", "restore"}));
    EXPECT_EQ(game->centralWidget(), game->client);
    EXPECT_EQ(game->client->size(), QSize(640, 480));
    EXPECT_EQ(game->geometry(), windowed);
    EXPECT_EQ(game->N_ImaMain1->geometry(), QRect(158, 88, 324, 324)) << "controls keep their places";
}

TEST_F(FullScreen, RefusedSwitchScalesTheSceneToTheScreenAndMapsTheMouse)
{
    display->area = {};
    game->N_MenFull1Click();
    const QRect screen = game->screen()->geometry();
    EXPECT_EQ(game->geometry(), screen);
    auto* stage = game->findChild<platform::ScaledStage*>();
    ASSERT_NE(stage, nullptr);
    // 640×480 scaled up to the screen's width or height, whichever comes first, centred.
    const double scale = std::min(screen.width() / 640.0, screen.height() / 480.0);
    const QRect placed = stage->placement();
    EXPECT_NEAR(placed.width(), 640 * scale, 1);
    EXPECT_NEAR(placed.height(), 480 * scale, 1);
    EXPECT_NEAR(placed.center().x(), screen.width() / 2, 1);
    EXPECT_NEAR(placed.center().y(), screen.height() / 2, 1);

    // A click where the board is drawn reaches the board: a round starts.
    const QPoint board(placed.x() + int(320 * scale), placed.y() + int(250 * scale));
    QTest::mouseClick(stage->viewport(), Qt::LeftButton, {}, board);
    EXPECT_EQ(game->N_FlgRound1, 1);

    game->N_MenFull1Click();
    EXPECT_EQ(game->centralWidget(), game->client);
    EXPECT_EQ(game->findChild<platform::ScaledStage*>(), nullptr);
}

TEST_F(FullScreen, HelpAndSystemInformationLeaveFullScreenFirst)
{
    const struct {
        const char* name;
        void (TN_FrmMain1::*handler)();
    } commands[] = {{"help", &TN_FrmMain1::N_MenHelp1Click}, {"system information", &TN_FrmMain1::N_MenTool1Click}};
    for (const auto& c : commands) {
        game->N_MenFull1Click();
        display->calls.clear();
        (game->*c.handler)();
        EXPECT_EQ(game->N_MenFull1->text(), kFullScreenCaption) << c.name;
        EXPECT_TRUE(topMenuShown()) << c.name;
        EXPECT_EQ(display->calls, QStringList{"restore"}) << c.name;
    }
    EXPECT_EQ(documents->opened, QStringList{N_FrmSystem1->N_StrPath1 + "Help1.html"});
    EXPECT_TRUE(QFile::exists(documents->opened.value(0)));
    EXPECT_TRUE(N_FrmSystem1->isVisible());
}

TEST_F(FullScreen, F1OpensHelpWhileTheMenuIsHidden)
{
    game->N_MenFull1Click();
    press(Qt::Key_F1);
    EXPECT_EQ(game->N_MenFull1->text(), kFullScreenCaption);
    EXPECT_EQ(documents->opened.size(), 1);
    // Windowed, the menu item's own key does it, once.
    press(Qt::Key_F1);
    EXPECT_EQ(documents->opened.size(), 2);
}

TEST_F(FullScreen, QuitInFullScreenSavesTheChoiceAndRestoresOnlyTheMode)
{
    game->N_MenFull1Click();
    CloseAction action = CloseAction::None;
    game->FormClose(action);
    EXPECT_EQ(action, CloseAction::Free);
    EXPECT_EQ(saved().split('\n').value(1), QByteArray("1\r"));
    EXPECT_EQ(display->calls, (QStringList{"enter", "restore"}));
    EXPECT_EQ(game->N_MenFull1->text(), kWindowCaption);
    EXPECT_TRUE(topMenuHidden());
    EXPECT_EQ(game->N_FlgFullScreen1, 1);
}

TEST_F(FullScreen, QuitInWindowModeLeavesTheDisplayAlone)
{
    CloseAction action = CloseAction::None;
    game->FormClose(action);
    EXPECT_TRUE(display->calls.isEmpty());
}

TEST_F(FullScreen, StripDoesNothingWindowedAndTogglesTheMenuInFullScreen)
{
    moveOverStrip();
    EXPECT_TRUE(topMenuShown());
    game->N_MenFull1Click();
    ASSERT_TRUE(topMenuHidden());
    moveOverStrip();
    EXPECT_TRUE(topMenuShown());
    auto* bar = game->findChild<platform::ScaledStage*>()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_LT(bar->width(), game->width()) << "the rest of the strip stays reachable";
    moveOverStrip();
    EXPECT_TRUE(topMenuHidden());
    EXPECT_FALSE(bar->isVisible());
}

namespace {

struct StartCase {
    const char* line;
    bool full;
};

class FullScreenStart : public GameFixture, public ::testing::WithParamInterface<StartCase> {
protected:
    void TearDown() override
    {
        GameFixture::TearDown();
        platform::setDisplayMode(platform::makeFixedDisplayMode());
    }
};

} // namespace

TEST_P(FullScreenStart, FullScreenLineDecidesWhenTheSplashEnds)
{
    const StartCase c = GetParam();
    auto mode = std::make_unique<RecordingDisplayMode>();
    RecordingDisplayMode* display = mode.get();
    platform::setDisplayMode(std::move(mode));
    QFile save(dataPath("SeveData.wqr"));
    ASSERT_TRUE(save.open(QIODevice::WriteOnly | QIODevice::Truncate));
    save.write(QByteArray("0\r\n") + c.line + "\r\n0\r\n0\r\n0\r\n0\r\n");
    save.close();
    startGame();
    game->N_TimClose1->fire();
    EXPECT_EQ(game->N_MenFull1->text(), c.full ? kWindowCaption : kFullScreenCaption);
    EXPECT_EQ(display->calls, c.full ? QStringList{"enter"} : QStringList{});
    EXPECT_EQ(game->N_FlgFullScreen1, QByteArray(c.line).toInt()) << "the flag stays as read";
    EXPECT_FALSE(game->N_TimClose1->enabled());
}

INSTANTIATE_TEST_SUITE_P(SaveFile, FullScreenStart,
                         ::testing::Values(StartCase{"1", true}, StartCase{"2", false}, StartCase{"0", false}));
