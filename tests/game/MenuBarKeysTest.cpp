#include "tests/game/FullScreenTest.h"

#include "console/TN_FrmSystem1.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMenu>
#include <functional>

// The menu bar used in each way a player uses it, and the game's own keys
// afterwards: the game has the keyboard again every time. Keys go
// to the window as the display delivers them, so an open menu, the menu bar
// or the widget with the keyboard takes them, as it would for the player.

namespace {

const QString kQuitQuestion = QStringLiteral("confirm: 終了してよろしいですか？");

// Counts the focus-ins `watched` gets.
struct FocusIns : QObject {
    explicit FocusIns(QObject* watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        count += e->type() == QEvent::FocusIn;
        return false;
    }
    int count = 0;
};

class MenuBarKeys : public Controls {
protected:
    void SetUp() override
    {
        Controls::SetUp();
        pointBelowStrip();
    }

    void type(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(game->windowHandle(), k, modifiers);
        nextTurn();
    }
    void tapAlt()
    {
        QTest::keyPress(game->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(game->windowHandle(), Qt::Key_Alt, Qt::NoModifier);
        nextTurn();
    }
    // What the event loop runs next: the calls posted for it and the
    // deletions put off until then.
    static void nextTurn()
    {
        QCoreApplication::sendPostedEvents();
        FullScreen::nextTurn();
    }
    QMenuBar* bar() const { return stage() ? stageMenu() : game->menuBar(); }
    void clickBarItem(QAction* item)
    {
        if (stage())
            moveOnStage(onStrip());
        QTest::mouseClick(bar(), Qt::LeftButton, {}, bar()->actionGeometry(item).center());
        nextTurn();
    }
    QPoint onStrip() const { return onStage(game->N_LabFull1, {320, 10}); }
    QPoint belowStrip() const { return onStage(game->N_ImaMain1, {100, 100}); }
    void pointBelowStrip()
    {
        if (stage())
            moveOnStage(belowStrip());
    }
    // Each way starts from the game as it is played: in full screen, the
    // strip hidden with the pointer below it.
    void backToFullScreen()
    {
        QApplication::setActiveWindow(game);
        if (GetParam() != Shown::Windowed && !stage())
            type(Qt::Key_F2);
        pointBelowStrip();
    }
    bool stripShown() const { return stageMenu() && stageMenu()->isVisible() && topMenuShown(); }
};

class FullScreenMenuKeys : public MenuBarKeys {};

} // namespace

TEST_P(MenuBarKeys, AfterTheMenuBarTheGameHasTheKeysAgain)
{
    startRound();
    const struct {
        const char* way;
        std::function<void()> use;
    } ways[] = {
        {"Alt+O, Escape", [&] {
             type(Qt::Key_O, Qt::AltModifier);
             EXPECT_EQ(QApplication::activePopupWidget(), game->N_MenOption1);
             type(Qt::Key_Escape);
         }},
        {"click on ｵﾌﾟｼｮﾝ, Escape", [&] {
             clickBarItem(game->N_MenOption1->menuAction());
             EXPECT_EQ(QApplication::activePopupWidget(), game->N_MenOption1);
             type(Qt::Key_Escape);
         }},
        {"Alt tapped", [&] {
             if (stage())
                 moveOnStage(onStrip());
             tapAlt();
         }},
        {"Alt tapped twice", [&] {
             tapAlt();
             tapAlt();
         }},
        {"Alt+S, the console closed", [&] {
             type(Qt::Key_S, Qt::AltModifier);
             EXPECT_TRUE(N_FrmSystem1->isVisible());
             N_FrmSystem1->close();
             QApplication::setActiveWindow(game);
         }},
    };
    for (const auto& w : ways) {
        backToFullScreen();
        w.use();
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr) << w.way;
        ASSERT_EQ(game->phase(), board::Phase::Playing) << w.way;

        dialogs->answers.push_back(false);
        type(Qt::Key_Escape);
        EXPECT_EQ(dialogs->shown, QStringList{kQuitQuestion}) << w.way;
        dialogs->shown.clear();
        ASSERT_TRUE(game->isVisible()) << w.way;

        type(Qt::Key_Down);
        type(Qt::Key_Right);
        EXPECT_EQ(game->N_IntKeyCell1, 7) << w.way;
        type(Qt::Key_Return);
        EXPECT_EQ(game->N_FlgSelect1, 1) << w.way;
        EXPECT_EQ(game->N_IntSelCell1, 7) << w.way;
        // Twice on the same cell drops the pick; the cursor goes home.
        type(Qt::Key_Return);
        type(Qt::Key_Up);
        type(Qt::Key_Left);
        EXPECT_EQ(game->N_FlgSelect1, 0) << w.way;
        EXPECT_EQ(game->N_IntKeyCell1, 0) << w.way;
        EXPECT_TRUE(dialogs->shown.isEmpty()) << w.way << ": " << dialogs->shown.join(", ").toStdString();
    }
}

// On the game screen Tab goes between the board and ギブアップ and back:
// the board's keys are never lost behind the button.
TEST_P(MenuBarKeys, TabGoesBetweenTheBoardAndGiveUp)
{
    startRound();
    backToFullScreen();
    type(Qt::Key_Tab);
    EXPECT_TRUE(game->N_LabReset1->hasFocus());
    type(Qt::Key_Tab);
    EXPECT_TRUE(game->client->hasFocus());
    type(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(game->N_LabReset1->hasFocus());
    type(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(game->client->hasFocus());
    type(Qt::Key_Right);
    type(Qt::Key_Return);
    EXPECT_EQ(game->N_FlgSelect1, 1);
    EXPECT_EQ(game->N_IntSelCell1, 6);
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->shown.join(", ").toStdString();
}

// After the menu bar the picture buttons still answer the keys, in a window
// and in full screen: the edit screen's キャンセル and ギブアップ by Return.
TEST_P(MenuBarKeys, PictureButtonsAnswerTheKeysAfterTheMenuBar)
{
    backToFullScreen();
    type(Qt::Key_F4);
    ASSERT_FALSE(game->N_ImaMain3->isHidden());
    type(Qt::Key_O, Qt::AltModifier);
    type(Qt::Key_Escape);
    // Back from the first box round to the last control, キャンセル.
    type(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(game->N_LabButton[9]->hasFocus());
    type(Qt::Key_Return);
    EXPECT_TRUE(game->N_ImaMain3->isHidden()) << "Return did not cancel the edit screen";

    startRound();
    backToFullScreen();
    type(Qt::Key_O, Qt::AltModifier);
    type(Qt::Key_Escape);
    type(Qt::Key_Tab);
    ASSERT_TRUE(game->N_LabReset1->hasFocus());
    dialogs->answers.push_back(false);
    type(Qt::Key_Return);
    EXPECT_EQ(dialogs->shown, QStringList{QStringLiteral("confirm (default No): ギブアップしますか？")});
    EXPECT_EQ(game->phase(), board::Phase::Playing);
}

TEST_P(FullScreenMenuKeys, AltWithAMenusLetterShowsTheStripAndF10OpensTheFirstMenu)
{
    enum Result { Stays, Help, Console };
    const struct {
        const char* way;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QMenu* opens;
        bool asksToQuit;
        Result result;
    } ways[] = {
        {"Alt+O", Qt::Key_O, Qt::AltModifier, game->N_MenOption1, false, Stays},
        {"F10", Qt::Key_F10, Qt::NoModifier, game->N_MenOption1, false, Stays},
        {"Alt+X", Qt::Key_X, Qt::AltModifier, nullptr, true, Stays},
        {"Alt+H", Qt::Key_H, Qt::AltModifier, nullptr, false, Help},
        {"Alt+S", Qt::Key_S, Qt::AltModifier, nullptr, false, Console},
    };
    for (const auto& w : ways) {
        backToFullScreen();
        documents->opened.clear();
        N_FrmSystem1->hide();
        QApplication::setActiveWindow(game);
        ASSERT_TRUE(topMenuHidden()) << w.way;

        dialogs->answers.push_back(false);
        type(w.key, w.modifiers);
        EXPECT_EQ(dialogs->shown, w.asksToQuit ? QStringList{kQuitQuestion} : QStringList{}) << w.way;
        dialogs->shown.clear();
        dialogs->answers.clear();
        EXPECT_EQ(documents->opened.size(), w.result == Help ? 1 : 0) << w.way;
        EXPECT_EQ(N_FrmSystem1->isVisible(), w.result == Console) << w.way;
        EXPECT_EQ(stage() != nullptr, w.result == Stays) << w.way;
        if (w.opens) {
            EXPECT_EQ(QApplication::activePopupWidget(), w.opens) << w.way;
            EXPECT_TRUE(stripShown()) << w.way;
            type(Qt::Key_Escape);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << w.way;
        }
        if (w.result == Stays) {
            EXPECT_TRUE(topMenuHidden()) << w.way << ": the strip hides once the menu is closed";
        }
    }

    // Over the strip the pointer keeps it shown after the menu closes.
    backToFullScreen();
    moveOnStage(onStrip());
    type(Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), game->N_MenOption1);
    type(Qt::Key_Escape);
    EXPECT_TRUE(stripShown());
}

// After each change of display mode the control with the keyboard has the
// focus again and gets it as a focus-in: that shows a text box's caret, and
// the same step tells assistive technology of the new focus (which it sees
// only on a desktop with a screen reader, not here), whose state reads focused.
TEST_P(MenuBarKeys, TheFocusIsShownAndReportedAfterEveryChangeOfDisplayMode)
{
    const struct {
        const char* screen;
        bool edit;
    } screens[] = {{"game", false}, {"edit", true}};
    for (const auto& s : screens) {
        if (s.edit) {
            type(Qt::Key_F4);
            clickOn(game->Edit[2]);
        }
        QWidget* expected = s.edit ? static_cast<QWidget*>(game->Edit[2]) : game->client;
        FocusIns focusIns(expected);
        for (int change = 1; change <= 2; ++change) {
            focusIns.count = 0;
            type(Qt::Key_F2);
            QApplication::setActiveWindow(game);
            nextTurn();
            EXPECT_TRUE(expected->hasFocus()) << s.screen << ", F2 " << change;
            EXPECT_GE(focusIns.count, 1) << s.screen << ", F2 " << change;
            EXPECT_TRUE(QAccessible::queryAccessibleInterface(expected)->state().focused) << s.screen << ", F2 " << change;
            // On the stage the stage has the window's keyboard and hands it on.
            EXPECT_EQ(QApplication::focusWidget(), stage() ? static_cast<QWidget*>(stage()) : expected)
                << s.screen << ", F2 " << change;
        }
        if (s.edit) {
            type(Qt::Key_End);
            type(Qt::Key_X);
            EXPECT_TRUE(game->Edit[2]->text().endsWith('x')) << game->Edit[2]->text().toStdString();
            // Tab goes on to the box's own 参照.
            type(Qt::Key_Tab);
            EXPECT_TRUE(game->N_LabButton[3]->hasFocus());
            // The edit screen closes with its box: the scene takes the keys back.
            clickOn(game->N_LabButton[9]);
            EXPECT_TRUE(game->client->hasFocus());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Display, MenuBarKeys, ::testing::Values(Shown::Windowed, Shown::Switched, Shown::Scaled), shownName);
INSTANTIATE_TEST_SUITE_P(Display, FullScreenMenuKeys, ::testing::Values(Shown::Switched, Shown::Scaled), shownName);
