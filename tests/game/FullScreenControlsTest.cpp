#include "tests/game/FullScreenTest.h"

#include "console/TN_FrmSystem1.h"

#include "tests/support/PictureFiles.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <functional>

// Every kind of control a player uses, reached with real mouse and key events
// through the window: in a window, on the full-screen stage switched to
// 640×480, and scaled with black bars where the switch was refused.

namespace {

// The hidden menu exists only in full screen.
class FullScreenControls : public Controls {
protected:
    // The pointer somewhere on the top strip, and well below it on the board.
    QPoint onStrip() const { return onStage(game->N_LabFull1, {320, 10}); }
    QPoint belowStrip() const { return onStage(game->N_ImaMain1, {100, 100}); }
    void clickMenuItem(QAction* item) { QTest::mouseClick(stageMenu(), Qt::LeftButton, {}, stageMenu()->actionGeometry(item).center()); }
};

} // namespace

TEST_P(FullScreenControls, TheMenuShowsOverTheStripAndHidesBelowIt)
{
    ASSERT_TRUE(topMenuHidden());
    for (int i = 0; i < 30; ++i) {
        moveOnStage(onStrip() + QPoint(i, i % 3));
        ASSERT_TRUE(topMenuShown()) << "after move " << i << " along the strip";
    }
    QMenuBar* bar = stageMenu();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->pos(), stage()->placement().topLeft());

    moveOnStage(belowStrip());
    EXPECT_TRUE(topMenuHidden());
    EXPECT_FALSE(bar->isVisible());
    moveOnStage(belowStrip() + QPoint(5, 5));
    EXPECT_TRUE(topMenuHidden()) << "a second move below leaves it hidden";

    // Parked in the screen's top corner, over a black bar where there is one.
    moveOnStage({1, 1});
    EXPECT_TRUE(topMenuShown());

    // An open menu keeps the strip until it closes.
    clickMenuItem(game->N_MenOption1->menuAction());
    ASSERT_EQ(QApplication::activePopupWidget(), game->N_MenOption1);
    moveOnStage(belowStrip() + QPoint(10, 0));
    EXPECT_TRUE(topMenuShown());
    game->N_MenOption1->close();
    moveOnStage(belowStrip() + QPoint(20, 0));
    EXPECT_TRUE(topMenuHidden());
}

// The commands that leave full screen, chosen on the menu strip's own bar:
// the bar goes on handling its event after the command has run.
TEST_P(FullScreenControls, TheMenuStripsCommandsLeaveFullScreenFromTheBarItself)
{
    enum Result { Help, Console, Windowed };
    const struct {
        const char* way;
        std::function<void()> choose;
        Result result;
    } ways[] = {
        {"Alt+H", [&] { press(Qt::Key_H, Qt::AltModifier); }, Help},
        {"F10, Down, Down, Return", [&] {
             // F10 opens the bar's first menu; the arrows and Return go to it.
             press(Qt::Key_F10);
             for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return})
                 QTest::keyClick(QApplication::activePopupWidget(), k);
         }, Windowed},
        {"click on ﾍﾙﾌﾟ", [&] { clickMenuItem(game->N_MenHelp1); }, Help},
        {"click on ｼｽﾃﾑ情報", [&] { clickMenuItem(game->N_MenTool1); }, Console},
        {"Alt+S", [&] { press(Qt::Key_S, Qt::AltModifier); }, Console},
        {"ｵﾌﾟｼｮﾝ, then ｳｲﾝﾄﾞｳ表示",
         [&] {
             clickMenuItem(game->N_MenOption1->menuAction());
             QTest::mouseClick(game->N_MenOption1, Qt::LeftButton, {}, game->N_MenOption1->actionGeometry(game->N_MenFull1).center());
         },
         Windowed},
    };
    for (const auto& w : ways) {
        if (!stage())
            press(Qt::Key_F2);
        documents->opened.clear();
        N_FrmSystem1->hide();
        moveOnStage(belowStrip());
        moveOnStage(onStrip());
        ASSERT_TRUE(stageMenu() && stageMenu()->isVisible()) << w.way;

        w.choose();
        nextTurn();
        EXPECT_EQ(game->N_MenFull1->text(), kFullScreenCaption) << w.way;
        EXPECT_EQ(stage(), nullptr) << w.way;
        EXPECT_TRUE(game->menuBar()->isVisible()) << w.way;
        EXPECT_EQ(documents->opened.size(), w.result == Help ? 1 : 0) << w.way;
        EXPECT_EQ(N_FrmSystem1->isVisible(), w.result == Console) << w.way;
    }
}

TEST_P(Controls, TheBoardTheTilesAndGiveUpTakeClicks)
{
    clickOn(game->N_ImaMain1);
    ASSERT_EQ(game->N_FlgRound1, 1);
    while (game->N_TimEffect2->enabled())
        game->N_TimEffect2->fire();

    const int first = game->N_TblCell1[0], second = game->N_TblCell1[7];
    clickOn(game->Image[0]);
    clickOn(game->Image[7]);
    EXPECT_EQ(game->N_TblCell1[0], second);
    EXPECT_EQ(game->N_TblCell1[7], first);

    dialogs->answers.push_back(false);
    clickOn(game->N_LabReset1);
    EXPECT_EQ(dialogs->shown, QStringList{"confirm (default No): ギブアップしますか？"});

    // Space pauses and resumes from wherever the stage has the keyboard.
    QApplication::setActiveWindow(game);
    QTest::keyClick(keyTarget(), Qt::Key_Space);
    EXPECT_EQ(game->N_FlgPause1, 1);
    QTest::keyClick(keyTarget(), Qt::Key_Space);
    EXPECT_EQ(game->N_FlgPause1, 0);
}

TEST_P(Controls, TheEditScreensControlsTakeClicksAndKeys)
{
    press(Qt::Key_F4);
    ASSERT_TRUE(game->N_LabNext1->isVisible());

    clickOn(game->N_LabNext1);
    EXPECT_TRUE(game->Edit[0]->isHidden()) << "page 2 shown";
    dialogs->files = {"/photos/reveal.jpg"};
    clickOn(game->N_LabButton[3]);
    EXPECT_EQ(game->Edit[9]->text(), "/photos/reveal.jpg");
    clickOn(game->Edit[9]);
    QTest::keyClick(keyTarget(), Qt::Key_End);
    QTest::keyClicks(keyTarget(), "x");
    EXPECT_EQ(game->Edit[9]->text(), "/photos/reveal.jpgx");
    const bool checked = game->CheckBox[0]->isChecked();
    clickOn(game->CheckBox[0]);
    EXPECT_NE(game->CheckBox[0]->isChecked(), checked);

    dialogs->answers.push_back(false);
    clickOn(game->N_LabButton[0]);
    ASSERT_EQ(dialogs->shown.size(), 2);
    EXPECT_TRUE(dialogs->shown[1].startsWith("confirm")) << dialogs->shown[1].toStdString();
    clickOn(game->N_LabButton[9]);
    EXPECT_FALSE(game->N_LabNext1->isVisible()) << "cancel closes the edit screen";
    EXPECT_EQ(game->CheckBox[0]->isChecked(), checked) << "and puts the check back";
}

// The write's progress box over the window or the full-screen stage: its stop
// button takes a click and the box takes Escape, and either stop leaves the
// pictures as they were.
class WriteStop : public Controls {
protected:
    // A progressive photo of 280 scans, each decode long enough to be
    // stopped; made before the game starts, whose timers run meanwhile.
    void SetUp() override
    {
        static const QByteArray made =
            jpegBytes(photoLike(4096, 4096, 8), JpegForm{.progressive = true, .fullColour = true, .scans = 280});
        slow = made;
        Controls::SetUp();
    }
    QByteArray slow;
};

TEST_P(WriteStop, TheProgressBoxStopsByClickAndByEscape)
{
    const QString path = dataPath(QStringLiteral("slow.jpg"));
    writeBytes(path, slow);
    press(Qt::Key_F4);
    ASSERT_TRUE(game->N_LabNext1->isVisible());
    for (QLineEdit* box : game->Edit)
        box->setText(path);
    const QByteArray before = readBytes(dataPath(QStringLiteral("001.bmp")));
    for (const bool byClick : {true, false}) {
        SCOPED_TRACE(byClick ? "click" : "Escape");
        dialogs->answers.push_back(true);
        clickOn(game->N_LabButton[0]);
        auto* progress = game->findChild<QProgressDialog*>(QStringLiteral("writeProgress"));
        ASSERT_NE(progress, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(progress));
        if (byClick)
            QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
        else
            QTest::keyClick(progress, Qt::Key_Escape);
        ASSERT_TRUE(writeEnded());
        EXPECT_EQ(readBytes(dataPath(QStringLiteral("001.bmp"))), before);
        EXPECT_TRUE(game->N_LabNext1->isVisible()) << "the screen stays open";
    }
}

INSTANTIATE_TEST_SUITE_P(Display, Controls, ::testing::Values(Shown::Windowed, Shown::Switched, Shown::Scaled), shownName);
INSTANTIATE_TEST_SUITE_P(Display, WriteStop, ::testing::Values(Shown::Windowed, Shown::Switched, Shown::Scaled), shownName);
INSTANTIATE_TEST_SUITE_P(Display, FullScreenControls, ::testing::Values(Shown::Switched, Shown::Scaled), shownName);
