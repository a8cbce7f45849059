/*
 * Drives the game window into and out of full screen and checks the caption, frame, menus,
 * geometry, message boxes and display calls on each path. A recording display mode logs enter and
 * restore in order, and its area is the rectangle that a granted switch yields. Emptying that area
 * before going full screen plays a refused switch, and the scene is then scaled to the screen by
 * platform::ScaledStage. The start-up cases prepare the save file and the display mode themselves,
 * because both must be in place before startGame runs.
 */
#include "tests/game/FullScreenTest.h"
#include "tests/support/FifoWatchdog.h"

#include "console/TN_FrmSystem1.h"

#include "platform/widgets/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>

namespace {

QByteArray savedFile(const QString& path)
{
    QFile f(path);
    // Opened without the Text flag, so the carriage return before each newline reaches the caller.
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// A real message box asked over `parent`, as the player sees it: its text's
// pixel size and its own size, read while it is open.
struct SeenBox {
    // Stays 0, with an invalid size beside it, if no visible box was found.
    int pixels = 0;
    QSize size;
};
// The message call blocks until its box is closed, so the box can only be measured and closed from
// a timer that fires in the box's own event loop.
SeenBox realBoxOver(QWidget* parent)
{
    SeenBox seen;
    QTimer look;
    // The timer repeats because an early tick may come before the box is visible; such a tick
    // returns and the next one looks again.
    look.setInterval(5);
    QObject::connect(&look, &QTimer::timeout, [&] {
        QMessageBox* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
                box = b;
        if (!box)
            return;
        // QFontInfo gives the size really used, where QFont::pixelSize() is -1 for a font set in
        // points. Both values are copied before done() closes the box.
        seen = {QFontInfo(box->font()).pixelSize(), box->size()};
        look.stop();
        box->done(0);
    });
    look.start();
    // Goes to newly made Qt dialogs and not to the fixture's recorder, which would open no
    // QMessageBox to measure.
    platform::makeQtDialogs()->message(parent, QStringLiteral("ゲーム中は変更できません。ゲーム中は変更できません。"));
    return seen;
}

} // namespace

TEST_F(FullScreen, F2TwiceGivesTheWindowBackWhole)
{
    // Taken before the switch, so the last comparison covers the window's position as well as its
    // size.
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
    // Comparing the whole list shows one enter and one restore, in that order and with nothing
    // between them.
    EXPECT_EQ(display->calls, (QStringList{"enter", "restore"}));
    EXPECT_EQ(game->centralWidget(), game->client);
    EXPECT_EQ(game->client->size(), QSize(640, 480));
    EXPECT_EQ(game->geometry(), windowed);
    // The board is centred across the scene: 158 + 324 + 158 = 640. A shift left over from full
    // screen would show here.
    EXPECT_EQ(game->N_ImaMain1->geometry(), QRect(158, 88, 324, 324)) << "controls keep their places";
}

TEST_F(FullScreen, RefusedSwitchScalesTheSceneToTheScreenAndMapsTheMouse)
{
    // An empty area makes the switch count as refused, so the window has to cover the screen at
    // its present resolution.
    display->area = {};
    game->N_MenFull1Click();
    const QRect screen = game->screen()->geometry();
    EXPECT_EQ(game->geometry(), screen);
    auto* stage = game->findChild<platform::ScaledStage*>();
    ASSERT_NE(stage, nullptr);
    // 640×480 scaled up to the screen's width or height, whichever comes first, centred.
    const double scale = std::min(screen.width() / 640.0, screen.height() / 480.0);
    // On an 800×800 screen the scale is min(1.25, 1.67) = 1.25, so the scene takes 800×600 and
    // leaves 100 pixels free above and below.
    const QRect placed = stage->placement();
    EXPECT_NEAR(placed.width(), 640 * scale, 1);
    EXPECT_NEAR(placed.height(), 480 * scale, 1);
    // The tolerance of 1 allows for rounding, as QRect::center() works in whole pixels.
    EXPECT_NEAR(placed.center().x(), screen.width() / 2, 1);
    EXPECT_NEAR(placed.center().y(), screen.height() / 2, 1);

    // A click where the board is drawn reaches the board: a round starts.
    const QPoint board(placed.x() + int(320 * scale), placed.y() + int(250 * scale));
    // Scene point (320, 250) lies inside the board, which starts at (158, 88) and is 324 wide and
    // high. At 1.25× it is clicked 400 right of and 312 below the scene's corner, and the stage
    // must map it back.
    QTest::mouseClick(stage->viewport(), Qt::LeftButton, {}, board);
    EXPECT_EQ(game->N_FlgRound1, 1);

    game->N_MenFull1Click();
    EXPECT_EQ(game->centralWidget(), game->client);
    // The stage must be gone from the window, not merely hidden behind the client.
    EXPECT_EQ(game->findChild<platform::ScaledStage*>(), nullptr);
}

TEST_F(FullScreen, HelpAndSystemInformationLeaveFullScreenFirst)
{
    const struct {
        const char* name;
        void (TN_FrmMain1::*handler)();
    } commands[] = {{"help", &TN_FrmMain1::N_MenHelp1Click}, {"system information", &TN_FrmMain1::N_MenTool1Click}};
    for (const auto& c : commands) {
        // The handler is a toggle, so this enters full screen on the second turn only because the
        // command before it left full screen.
        game->N_MenFull1Click();
        // Drops the enter just recorded, so that the restore checked below belongs to the command
        // alone.
        display->calls.clear();
        (game->*c.handler)();
        EXPECT_EQ(game->N_MenFull1->text(), kFullScreenCaption) << c.name;
        EXPECT_TRUE(topMenuShown()) << c.name;
        EXPECT_EQ(display->calls, QStringList{"restore"}) << c.name;
    }
    // Both commands have run by now: the list holds the one page opened by help, and system
    // information added none.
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
    // A count of 3 would mean that the window's key handling and the menu item had both answered
    // the same press.
    EXPECT_EQ(documents->opened.size(), 2);
}

// The desktop's browser would wait on a FIFO for ever: it is refused by name
// instead of handed on. A missing page is still handed on, for the desktop to report.
TEST_F(FullScreen, HelpThatIsNoRegularFileIsRefusedByName)
{
    const QString help = N_FrmSystem1->N_StrPath1 + "Help1.html";
    // The page has to go first, since a FIFO cannot be made under a name already taken.
    ASSERT_TRUE(QFile::remove(help));
    ASSERT_TRUE(makeFifo(help));
    press(Qt::Key_F1);
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_TRUE(dialogs->shown.first().contains(help)) << dialogs->shown.first().toStdString();
    EXPECT_TRUE(documents->opened.isEmpty());

    ASSERT_TRUE(QFile::remove(help));
    press(Qt::Key_F1);
    EXPECT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(documents->opened, QStringList{help});
}

TEST_F(FullScreen, QuitInFullScreenSavesTheChoiceAndRestoresOnlyTheMode)
{
    game->N_MenFull1Click();
    CloseAction action = CloseAction::None;
    game->FormClose(action);
    EXPECT_EQ(action, CloseAction::Free);
    // The second line of the file holds the full-screen choice. Splitting at the newline leaves
    // the carriage return on the value.
    EXPECT_EQ(savedFile(dataPath("SeveData.wqr")).split('\n').value(1), QByteArray("1\r"));
    EXPECT_EQ(display->calls, (QStringList{"enter", "restore"}));
    // Unlike F2, quitting puts back only the display mode: caption, hidden menu and flag still say
    // full screen afterwards.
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

TEST_F(FullScreen, StripDoesNothingWindowed)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(300, 5), QPointF(300, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Sent straight to the label, so the result does not depend on where the pointer is.
    QApplication::sendEvent(game->N_LabFull1, &move);
    EXPECT_TRUE(topMenuShown());
    EXPECT_TRUE(game->menuBar()->isVisible());
}

namespace {

// The text put on the second line of the save file, and whether the game should then go full
// screen.
struct StartCase {
    const char* line;
    bool full;
};

class FullScreenStart : public GameFixture, public ::testing::WithParamInterface<StartCase> {
protected:
    void TearDown() override
    {
        // The fixture is taken down while the recorder is still installed; the fixed mode then
        // replaces it, so that it does not reach the next test.
        GameFixture::TearDown();
        platform::setDisplayMode(platform::makeFixedDisplayMode());
    }
};

} // namespace

TEST_P(FullScreenStart, FullScreenLineDecidesWhenTheSplashEnds)
{
    const StartCase c = GetParam();
    auto mode = std::make_unique<RecordingDisplayMode>();
    // Kept because the move gives ownership away; the pointer is good only until another display
    // mode is set.
    RecordingDisplayMode* display = mode.get();
    platform::setDisplayMode(std::move(mode));
    QFile save(dataPath("SeveData.wqr"));
    ASSERT_TRUE(save.open(QIODevice::WriteOnly | QIODevice::Truncate));
    save.write(QByteArray("0\r\n") + c.line + "\r\n0\r\n0\r\n0\r\n0\r\n");
    // Closed before the game starts, so that the buffered lines are on disk when it reads them.
    save.close();
    startGame();
    // The choice takes effect when this timer fires, not while the file is being read.
    game->N_TimClose1->fire();
    EXPECT_EQ(game->N_MenFull1->text(), c.full ? kWindowCaption : kFullScreenCaption);
    EXPECT_EQ(display->calls, c.full ? QStringList{"enter"} : QStringList{});
    EXPECT_EQ(game->N_FlgFullScreen1, QByteArray(c.line).toInt()) << "the flag stays as read";
    EXPECT_FALSE(game->N_TimClose1->enabled());
}

// The value 2 shows that a non-zero flag is not enough: it is kept as read, yet the game stays in
// its window.
INSTANTIATE_TEST_SUITE_P(SaveFile, FullScreenStart,
                         ::testing::Values(StartCase{"1", true}, StartCase{"2", false}, StartCase{"0", false}));

// The caption underlines a full-width Ｓ; the key a player presses is Alt+S.
TEST_F(FullScreen, AltSOpensTheSystemInformationWindowed)
{
    press(Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(N_FrmSystem1->isVisible());
    EXPECT_EQ(game->N_MenTool1->text(), QStringLiteral("ｼｽﾃﾑ情報(&Ｓ)"));
}

TEST_F(FullScreen, AtTheDesktopsResolutionF2SwitchesNoModeAndScalesTheScene)
{
    QAction* desktop = nullptr;
    // The action is looked up by its caption, so a changed caption leaves the pointer null and
    // stops the test below.
    for (QAction* a : game->findChildren<QAction*>())
        if (a->text() == QStringLiteral("ﾃﾞｽｸﾄｯﾌﾟの解像度でﾌﾙｽｸﾘｰﾝ(&D)"))
            desktop = a;
    ASSERT_NE(desktop, nullptr);
    ASSERT_FALSE(desktop->isChecked()) << "the mode switch is the default";
    desktop->trigger();
    press(Qt::Key_F2);
    EXPECT_EQ(game->N_MenFull1->text(), kWindowCaption);
    EXPECT_EQ(display->calls, QStringList{}) << "no mode switch asked for";
    EXPECT_EQ(game->geometry(), game->screen()->geometry());
    // 800 / 640 = 1.25 is smaller than 800 / 480, so the height becomes 480 × 1.25 = 600.
    const QRect placed = stage()->placement();
    EXPECT_EQ(placed.size(), QSize(800, 600)) << "on 800×800 the width limits";
    press(Qt::Key_F2);
    EXPECT_EQ(game->N_MenFull1->text(), kFullScreenCaption);
    EXPECT_EQ(game->centralWidget(), game->client);
}

TEST_F(FullScreen, QuestionsOverTheScaledSceneTakeItsScale)
{
    const int desktop = QFontInfo(QApplication::font()).pixelSize();
    const SeenBox windowed = realBoxOver(game);
    ASSERT_EQ(windowed.pixels, desktop);
    display->area = {}; // refused: scaled 1.25× to the 800×800 screen
    press(Qt::Key_F2);
    const SeenBox scaled = realBoxOver(game);
    // A 12-pixel desktop font, for example, has to come out as 15 pixels.
    EXPECT_EQ(scaled.pixels, qRound(desktop * 1.25));
    EXPECT_GT(scaled.size.width(), windowed.size.width());
    EXPECT_GT(scaled.size.height(), windowed.size.height());
    press(Qt::Key_F2);
    // Asked once more after leaving, to catch a scale that stays on the window and enlarges later
    // boxes.
    const SeenBox again = realBoxOver(game);
    EXPECT_EQ(again.pixels, desktop) << "in the window at the desktop's size";
    EXPECT_EQ(again.size, windowed.size);
}

TEST_F(FullScreen, ABoxOverTheModeSwitchedFullScreenIsAsInTheWindow)
{
    const SeenBox windowed = realBoxOver(game);
    press(Qt::Key_F2);
    ASSERT_EQ(display->calls, QStringList{"enter"});
    // The switch is granted here, so the scene is drawn at 640×480 unscaled and the box must not
    // grow.
    const SeenBox full = realBoxOver(game);
    EXPECT_EQ(full.pixels, windowed.pixels);
    EXPECT_EQ(full.size, windowed.size);
}

TEST_F(FullScreen, TheScaledStripAndItsMenusTakeTheScenesScale)
{
    const int desktop = QFontInfo(QApplication::font()).pixelSize();
    display->area = {}; // refused: scaled 1.25× to the 800×800 screen
    press(Qt::Key_F2);
    ASSERT_NE(stageMenu(), nullptr);
    EXPECT_EQ(QFontInfo(stageMenu()->font()).pixelSize(), qRound(desktop * 1.25));
    // The same menu object serves the strip and the window's menu bar, so its font must be scaled
    // on entering and set back on leaving.
    EXPECT_EQ(QFontInfo(game->N_MenOption1->font()).pixelSize(), qRound(desktop * 1.25));
    press(Qt::Key_F2);
    EXPECT_EQ(QFontInfo(game->N_MenOption1->font()).pixelSize(), desktop) << "the window's menus at the desktop's size";
    EXPECT_EQ(QFontInfo(game->menuBar()->font()).pixelSize(), desktop);
}
