#include "console/TN_FrmSystem1.h"
#include "platform/Accessibility.h"
#include "tests/game/GameTest.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

class Accessibility : public Game {
protected:
    void SetUp() override
    {
        Game::SetUp();
        game->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(game));
    }

    static QAccessibleInterface* of(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }
    // Delivers the calls queued so far, as the event loop's next turn does.
    static void turnEventLoop() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }
    QAccessibleInterface* board() const { return of(game->N_ImaMain1); }
    QString cellText(int row, int column) const
    {
        return board()->tableInterface()->cellAt(row, column)->text(QAccessible::Description);
    }
};

} // namespace

TEST_F(Accessibility, PictureButtonsArePushButtonsNamedByTheirPictures)
{
    const struct {
        const char* control;
        std::function<QWidget*()> widget;
        const char* name;
    } cases[] = {
        {"N_LabReset1", [&] { return game->N_LabReset1; }, "ギブアップ"},
        {"N_LabButton1", [&] { return game->N_LabButton[0]; }, "書き込み"},
        {"N_LabButton10", [&] { return game->N_LabButton[9]; }, "キャンセル"},
        {"N_LabNext1", [&] { return game->N_LabNext1; }, "次のページ"},
        {"N_LabButton2", [&] { return game->N_LabButton[1]; }, "参照"},
        {"N_LabButton9", [&] { return game->N_LabButton[8]; }, "参照"},
        {"N_SpeBgm1", [] { return N_FrmSystem1->N_SpeBgm1; }, "再生"},
        {"N_SpeBgm2", [] { return N_FrmSystem1->N_SpeBgm2; }, "一時停止"},
        {"N_SpeBgm3", [] { return N_FrmSystem1->N_SpeBgm3; }, "停止"},
        {"N_SpeBgm4", [] { return N_FrmSystem1->N_SpeBgm4; }, "前のトラック"},
        {"N_SpeBgm5", [] { return N_FrmSystem1->N_SpeBgm5; }, "次のトラック"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        QAccessibleInterface* iface = of(c.widget());
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::Button);
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(c.name));
        // Qt's own tool buttons offer a press only while enabled.
        if (c.widget()->isEnabled()) {
            ASSERT_NE(iface->actionInterface(), nullptr);
            EXPECT_TRUE(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        }
    }
    // Each picker says which row it fills.
    EXPECT_EQ(of(game->N_LabButton[2])->text(QAccessible::Description), QStringLiteral("ステージ1 もう一枚の絵"));
}

// A press returns to the reader before the button acts: the click comes when
// the event loop next turns, so a question it asks never runs inside the call.
TEST_F(Accessibility, ThePageSwitchSaysWhereItLeadsAndPressingItTurnsThePageAfterTheCall)
{
    game->N_MenEdit1Click();
    QAccessibleInterface* next = of(game->N_LabNext1);
    next->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(game->Edit[0]->isHidden()) << "the page turned inside the reader's call";
    turnEventLoop();
    EXPECT_TRUE(game->Edit[0]->isHidden()) << "still on page 1";
    EXPECT_EQ(next->text(QAccessible::Name), QStringLiteral("前のページ"));
    next->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    turnEventLoop();
    EXPECT_EQ(next->text(QAccessible::Name), QStringLiteral("次のページ"));
    of(game->N_LabButton[9])->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    turnEventLoop();
    EXPECT_TRUE(game->N_ImaMain3->isHidden()) << "the cancel did not close the edit screen";
}

// A button gone, hidden or disabled before the loop turns is not clicked, as
// the mouse could not click it.
TEST_F(Accessibility, APressMissesAButtonGoneHiddenOrDisabledMeanwhile)
{
    int clicks = 0;
    auto* button = new platform::Label(game->client);
    button->show();
    button->onClick = [&] { ++clicks; };
    platform::exposeAsButton(button, QStringLiteral("試し"));
    const auto press = [&] { of(button)->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); };
    press();
    press();
    turnEventLoop();
    EXPECT_EQ(clicks, 2);
    press();
    button->hide();
    turnEventLoop();
    button->show();
    press();
    button->setEnabled(false);
    turnEventLoop();
    button->setEnabled(true);
    EXPECT_EQ(clicks, 2);
    press();
    delete button;
    turnEventLoop();
    EXPECT_EQ(clicks, 2);
}

TEST_F(Accessibility, NumbersAreNamedAndReadWithTheirCurrentValues)
{
    const struct {
        const char* control;
        platform::Label* label;
        const char* name;
        const char* value;
    } cases[] = {
        {"N_LabTimer1", game->N_LabTimer1, "残り時間", "000"},
        {"N_LabScore8", game->N_LabScore8, "スコア", "0"},
        {"N_LabScore1", game->N_LabScore1, "ハイスコア", "0"},
        {"N_LabStage1", game->N_LabStage1, "ステージ", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        QAccessibleInterface* iface = of(c.label);
        EXPECT_EQ(iface->role(), QAccessible::StaticText);
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(c.name));
        EXPECT_EQ(iface->text(QAccessible::Description), QString::fromUtf8(c.value));
    }

    // The clock's ticks and a stage change reach the reader.
    startRound();
    tickClock(1);
    EXPECT_EQ(of(game->N_LabTimer1)->text(QAccessible::Description), QStringLiteral("299"));
    game->N_MenNext1Click();
    EXPECT_EQ(of(game->N_LabStage1)->text(QAccessible::Description), QStringLiteral("2"));
}

TEST_F(Accessibility, TheBoardIsATableOfCellsThatSayWhetherTheirPieceIsHome)
{
    QAccessibleInterface* table = board();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->tableInterface()->rowCount(), 6);
    EXPECT_EQ(table->tableInterface()->columnCount(), 6);
    ASSERT_EQ(table->childCount(), 36);
    EXPECT_EQ(table->child(7)->text(QAccessible::Description), QStringLiteral("2行 2列 正しい位置"));
    EXPECT_EQ(cellText(2, 1), QStringLiteral("3行 2列 正しい位置"));
    EXPECT_EQ(table->indexOfChild(table->child(35)), 35);
    // A cell lies where its piece is drawn.
    const QRect cell = table->tableInterface()->cellAt(2, 1)->rect();
    EXPECT_EQ(cell.topLeft(), game->N_ImaMain1->mapToGlobal(QPoint(54, 108)));

    // After the shuffle each cell tells whether its piece is its own.
    startRound();
    for (int i = 0; i < 36; ++i) {
        const bool home = game->N_TblCell1[i] == i + 1;
        EXPECT_EQ(cellText(i % 6, i / 6), QStringLiteral("%1行 %2列 %3").arg(i % 6 + 1).arg(i / 6 + 1)
                                              .arg(home ? QStringLiteral("正しい位置") : QStringLiteral("違う位置")))
            << "cell " << i;
    }

    // A swap that brings cell 0's own piece home changes what that cell says.
    int from = 0;
    while (game->N_TblCell1[from] != 1)
        ++from;
    ASSERT_NE(from, 0) << "the shuffle left cell 0 alone";
    EXPECT_EQ(cellText(0, 0), QStringLiteral("1行 1列 違う位置"));
    game->ImageMouseDown(1);
    game->ImageMouseDown(from + 1);
    EXPECT_EQ(cellText(0, 0), QStringLiteral("1行 1列 正しい位置"));
}

// On every screen, whatever a reader can reach that the player can use or
// read has a name; the board's click targets are passed over for its table.
TEST_F(Accessibility, EveryReachableControlHasAName)
{
    const std::function<void()> screens[] = {
        [] {},
        [&] { game->N_MenEdit1Click(); },
        [&] { game->N_LabNext1Click(); },
    };
    const QList<QAccessible::Role> used = {QAccessible::Button, QAccessible::EditableText, QAccessible::CheckBox,
                                           QAccessible::StaticText, QAccessible::Table};
    for (size_t screen = 0; screen < std::size(screens); ++screen) {
        screens[screen]();
        std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* iface) {
            if (iface->state().invisible)
                return;
            if (used.contains(iface->role()) && iface->text(QAccessible::Name).isEmpty()) {
                QObject* o = iface->object();
                ADD_FAILURE() << "screen " << screen << ": unnamed " << (o ? o->metaObject()->className() : "?")
                              << " at " << iface->rect().x() << "," << iface->rect().y();
            }
            for (int i = 0; i < iface->childCount(); ++i)
                if (QAccessibleInterface* child = iface->child(i); child && child->role() != QAccessible::Cell)
                    walk(child);
        };
        walk(of(game));
    }
    for (platform::PictureBox* target : game->Image)
        EXPECT_TRUE(of(target)->state().invisible);
    EXPECT_EQ(of(game->Edit[2])->text(QAccessible::Name), QStringLiteral("ステージ2 メインの絵のファイル"));
    EXPECT_EQ(of(game->Edit[11])->text(QAccessible::Name), QStringLiteral("ステージ4 クリア画像のファイル"));
    EXPECT_EQ(of(game->CheckBox[0])->text(QAccessible::Name), QStringLiteral("ステージ1 クリア時にクリア画像を出す"));
}
