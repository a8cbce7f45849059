#include "console/TN_FrmSystem1.h"
#include "platform/accessibility/Accessibility.h"
#include "tests/game/GameTest.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

namespace {

class Accessibility : public Game {
protected:
    void SetUp() override
    {
        Game::SetUp();
        game->show();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // against a window that did not appear.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(game));
    }

    static QAccessibleInterface* of(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }
    // Delivers the calls queued so far, as the event loop's next turn does.
    static void turnEventLoop() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }
    QAccessibleInterface* board() const { return of(game->N_ImaMain1); }
    QString cellText(int row, int column) const
    {
        return board()->tableInterface()->cellAt(row, column)->text(QAccessible::Name);
    }
};

} // namespace

TEST_F(Accessibility, PictureButtonsArePushButtonsNamedByTheirPictures)
{
    // An array index is one below the number in the control's name: N_LabButton[9] is
    // N_LabButton10. The functions fetch each widget when its case runs, not when the table is
    // built.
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
        // Stop here on null, since the next lines dereference the interface.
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
    // The edit screen opens on page 1, where Edit[0] is on show, so its being hidden is the sign
    // that the page has turned.
    game->N_MenEdit1Click();
    QAccessibleInterface* next = of(game->N_LabNext1);
    next->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Checked before the loop turns: the press is queued by now, but its click must not have run
    // yet.
    EXPECT_FALSE(game->Edit[0]->isHidden()) << "the page turned inside the reader's call";
    turnEventLoop();
    EXPECT_TRUE(game->Edit[0]->isHidden()) << "still on page 1";
    EXPECT_EQ(next->text(QAccessible::Name), QStringLiteral("前のページ"));
    next->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    turnEventLoop();
    EXPECT_EQ(next->text(QAccessible::Name), QStringLiteral("次のページ"));
    // N_LabButton[9] is the cancel button, and a hidden N_ImaMain3 shows that the edit screen has
    // closed.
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
    // Two presses before the loop turns are two queued clicks, not one merged click, so the count
    // reaches 2. It has to stay at 2 for the rest of the test.
    press();
    press();
    turnEventLoop();
    EXPECT_EQ(clicks, 2);
    press();
    // The button is visible when pressed, hidden when the click is due and shown again only
    // afterwards, so the state at delivery is what decides. The disabled case below works the same
    // way.
    button->hide();
    turnEventLoop();
    button->show();
    press();
    button->setEnabled(false);
    turnEventLoop();
    button->setEnabled(true);
    EXPECT_EQ(clicks, 2);
    press();
    // The click is still queued when its button is destroyed; draining the queue must then not
    // call onClick, which would raise the count.
    delete button;
    turnEventLoop();
    EXPECT_EQ(clicks, 2);
}

TEST_F(Accessibility, NumbersAreNamedAndReadWithTheirCurrentValues)
{
    // The name tells what the number means and the description carries the number as the label
    // shows it, leading zeros included ("000").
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
    // A round's clock starts at 300, so one tick leaves 299.
    tickClock(1);
    EXPECT_EQ(of(game->N_LabTimer1)->text(QAccessible::Description), QStringLiteral("299"));
    game->N_MenNext1Click();
    EXPECT_EQ(of(game->N_LabStage1)->text(QAccessible::Description), QStringLiteral("2"));
}

// Each cell names its place and where the piece on it belongs, from the top
// left and from 1, as the player sees the board.
TEST_F(Accessibility, TheBoardIsATableOfCellsNamedByWhereTheirPieceBelongs)
{
    QAccessibleInterface* table = board();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->tableInterface()->rowCount(), 6);
    EXPECT_EQ(table->tableInterface()->columnCount(), 6);
    ASSERT_EQ(table->childCount(), 36);
    EXPECT_EQ(table->indexOfChild(table->child(35)), 35);
    // A cell lies where its piece is drawn.
    const QRect cell = table->tableInterface()->cellAt(2, 1)->rect();
    EXPECT_EQ(cell.topLeft(), game->N_ImaMain1->mapToGlobal(QPoint(54, 108)));

    const struct Case {
        int row;
        int column;
        const char* name;
    } solved[] = {{0, 0, "1行 1列：正しい位置"}, {2, 1, "3行 2列：正しい位置"}, {5, 5, "6行 6列：正しい位置"}},
      // Cell 0 holds piece 15 (row 3, column 3), cell 6 piece 30, cell 14 piece 1,
      shuffled[] = {{0, 0, "1行 1列：3行 3列のピース"}, {0, 1, "1行 2列：6行 5列のピース"},
                    {2, 2, "3行 3列：1行 1列のピース"}, {1, 0, "2行 1列：3行 6列のピース"},
                    {5, 5, "6行 6列：2行 5列のピース"}, {3, 4, "4行 5列：5行 3列のピース"}};
    const auto check = [&](const char* board, const auto& cases) {
        for (const Case& c : cases)
            EXPECT_EQ(cellText(c.row, c.column), QString::fromUtf8(c.name)) << board;
    };
    check("solved", solved);
    startRound();
    check("shuffled", shuffled);
    // No cell is home after the shuffle, and no two cells say the same.
    QStringList names;
    for (int i = 0; i < 36; ++i)
        names << table->child(i)->text(QAccessible::Name);
    EXPECT_EQ(names.filter(QStringLiteral("正しい位置")), QStringList());
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 36);

    // Cell 0 and cell 14 (row 3, column 3) swap: piece 1 comes home, piece 15
    // lies where piece 1 did.
    game->ImageMouseDown(1);
    game->ImageMouseDown(15);
    const Case swapped[] = {{0, 0, "1行 1列：正しい位置"}, {2, 2, "3行 3列：正しい位置"}, {0, 1, "1行 2列：6行 5列のピース"}};
    check("after the swap", swapped);
    // Solved: every cell is home again.
    solveTable();
    check("solved again", solved);
}

// On every screen, whatever a reader can reach that the player can use or
// read has a name; the board's click targets are passed over for its table.
TEST_F(Accessibility, EveryReachableControlHasAName)
{
    // The steps build on each other and their order matters: the game screen as it starts, then
    // page 1 of the edit screen, then page 2 reached from it.
    const std::function<void()> screens[] = {
        [] {},
        [&] { game->N_MenEdit1Click(); },
        [&] { game->N_LabNext1Click(); },
    };
    const QList<QAccessible::Role> used = {QAccessible::Button,   QAccessible::EditableText, QAccessible::CheckBox,
                                           QAccessible::StaticText, QAccessible::Table,      QAccessible::ProgressBar,
                                           QAccessible::Graphic};
    for (size_t screen = 0; screen < std::size(screens); ++screen) {
        screens[screen]();
        // Walks the tree depth first. An invisible element ends its branch, since a reader cannot
        // reach what lies under it, and the board's cells are left out because they speak through
        // their descriptions.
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
    // The click targets lie over the board; if a reader saw them too, it would meet the cells
    // twice.
    for (platform::PictureBox* target : game->Image)
        EXPECT_TRUE(of(target)->state().invisible);
    // Boxes are not in stage order. Edit[2] is box 3, whose target in kEditRows is 002.bmp, the
    // first picture of stage 2; Edit[11] is box 12 with 012.bmp, the third picture of stage 4.
    EXPECT_EQ(of(game->Edit[2])->text(QAccessible::Name), QStringLiteral("ステージ2 メインの絵のファイル"));
    EXPECT_EQ(of(game->Edit[11])->text(QAccessible::Name), QStringLiteral("ステージ4 クリア画像のファイル"));
    EXPECT_EQ(of(game->CheckBox[0])->text(QAccessible::Name), QStringLiteral("ステージ1 クリア時にクリア画像を出す"));
}

// What a reader hears as the round goes on: the game's announcements,
// recorded instead of passed to the desktop (AtSpiTest follows them there).
namespace {

// One announcement, copied when it was made. It keeps the id rather than the interface, so an
// entry stays comparable even if the interface is deleted later.
struct Heard {
    QAccessible::Event type;
    QAccessible::Id about;
    QString text; // the words or the value the event brings
};

// Where record stores what it hears. It points at the running test's vector, and null means that
// nothing is recorded.
std::vector<Heard>* heard = nullptr;

// Reads the text at the moment of the event, because a later change would overwrite it: the new
// value for ValueChanged, the description for DescriptionChanged, and the name for other types.
void record(QAccessibleEvent* event)
{
    QAccessibleInterface* about = event->accessibleInterface();
    if (!heard || !about)
        return;
    QString text;
    if (event->type() == QAccessible::ValueChanged)
        text = static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
    else if (event->type() == QAccessible::DescriptionChanged)
        text = about->text(QAccessible::Description);
    else
        text = about->text(QAccessible::Name);
    heard->push_back({event->type(), QAccessible::uniqueId(about), text});
}

class Listening : public Accessibility {
protected:
    // The interfaces of the board and the gauge are created before `heard` is set, so nothing sent
    // while they are being made gets into the test's events.
    void SetUp() override
    {
        Accessibility::SetUp();
        platform::setAnnouncementListener(record);
        // A reader has walked the window: the board and the gauge are known.
        board();
        of(game->N_ImaLife1);
        heard = &events;
    }
    void TearDown() override
    {
        // Recording stops before the base class tears the window down, so events sent during the
        // teardown are not stored in this fixture.
        heard = nullptr;
        platform::setAnnouncementListener({});
        Accessibility::TearDown();
    }

    // Lets what the last handler queued (a redraw's announcement) happen.
    static void settle() { QCoreApplication::sendPostedEvents(); }
    // Starts a fresh recording. Settling comes first, or an announcement still queued from the
    // preparation would arrive after the clear and count as part of the next act.
    void listen()
    {
        settle();
        events.clear();
    }
    // Sends a key where the keyboard focus is, or to the window if nothing has it, then settles so
    // that the results can be checked at once.
    void key(Qt::Key k)
    {
        QApplication::setActiveWindow(game);
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : game, k);
        settle();
    }

    QAccessible::Id idOf(QAccessibleInterface* iface) const { return QAccessible::uniqueId(iface); }
    QAccessible::Id cellId(int row, int column) const
    {
        return idOf(board()->tableInterface()->cellAt(row, column));
    }
    std::vector<Heard> heardOf(QAccessible::Id about, QAccessible::Event type) const
    {
        std::vector<Heard> found;
        for (const Heard& h : events)
            if (h.about == about && h.type == type)
                found.push_back(h);
        return found;
    }
    // What the game said, whatever has the focus.
    std::vector<QString> spoken() const
    {
        std::vector<QString> found;
        for (const Heard& h : events)
            if (h.type == QAccessible::ObjectShow)
                found.push_back(h.text);
        return found;
    }
    std::vector<QString> texts(QAccessible::Id about, QAccessible::Event type) const
    {
        std::vector<QString> found;
        for (const Heard& h : heardOf(about, type))
            found.push_back(h.text);
        return found;
    }
    std::string dump() const
    {
        std::string out;
        for (const Heard& h : events)
            out += std::to_string(h.type) + " " + std::to_string(h.about) + " " + h.text.toStdString() + "\n";
        return out;
    }

    std::vector<Heard> events;
};

} // namespace

TEST_F(Listening, TheKeyboardCursorIsTheFocusedCellAndEachMoveIsHeard)
{
    QAccessibleTableInterface* table = board()->tableInterface();
    EXPECT_EQ(board()->focusChild(), nullptr) << "a cursor before the round";
    startRound();
    settle();
    EXPECT_TRUE(table->cellAt(0, 0)->state().focused) << "the cursor starts top left";

    const struct {
        Qt::Key key;
        int row;
        int column;
    } moves[] = {{Qt::Key_Right, 0, 1}, {Qt::Key_Down, 1, 1}, {Qt::Key_Down, 2, 1}, {Qt::Key_Left, 2, 0}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.row * 6 + m.column);
        listen();
        key(m.key);
        QAccessibleInterface* cell = table->cellAt(m.row, m.column);
        EXPECT_TRUE(cell->state().focused);
        EXPECT_EQ(board()->focusChild(), cell);
        EXPECT_EQ(texts(idOf(cell), QAccessible::Focus), std::vector<QString>{cell->text(QAccessible::Name)}) << dump();
        EXPECT_TRUE(cell->text(QAccessible::Name).startsWith(QStringLiteral("%1行 %2列：").arg(m.row + 1).arg(m.column + 1)));
        // The cursor is heard as the focus moves, not said besides.
        EXPECT_EQ(spoken(), std::vector<QString>{}) << dump();
        int focused = 0;
        for (int i = 0; i < 36; ++i)
            focused += board()->child(i)->state().focused ? 1 : 0;
        EXPECT_EQ(focused, 1);
    }

    // Return picks the piece under the cursor: that cell is the selected one.
    listen();
    key(Qt::Key_Return);
    EXPECT_TRUE(table->cellAt(2, 0)->state().selected);
    EXPECT_EQ(heardOf(cellId(2, 0), QAccessible::StateChanged).size(), 1u) << dump();
    EXPECT_EQ(spoken(), std::vector<QString>{QStringLiteral("選択 3行 1列：6行 3列のピース")}) << dump();
    ASSERT_EQ(table->selectedCellCount(), 1);
    EXPECT_EQ(table->selectedCells().value(0), table->cellAt(2, 0));
    EXPECT_FALSE(table->cellAt(2, 1)->state().selected);
    // The second pick swaps, and nothing is selected any more: the names of
    // the two cells change, and the swap is said once.
    key(Qt::Key_Right);
    listen();
    key(Qt::Key_Return);
    EXPECT_EQ(table->selectedCellCount(), 0);
    EXPECT_FALSE(table->cellAt(2, 0)->state().selected);
    EXPECT_EQ(texts(cellId(2, 0), QAccessible::NameChanged), std::vector<QString>{QStringLiteral("3行 1列：5行 5列のピース")});
    EXPECT_EQ(texts(cellId(2, 1), QAccessible::NameChanged), std::vector<QString>{QStringLiteral("3行 2列：6行 3列のピース")});
    EXPECT_EQ(heardOf(cellId(0, 0), QAccessible::NameChanged).size(), 0u);
    EXPECT_EQ(spoken(), std::vector<QString>{QStringLiteral("3行 1列と3行 2列を入れ替え。36枚中 0枚が正しい位置")}) << dump();
    // Picked and picked again: dropped.
    listen();
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_EQ(spoken(), (std::vector<QString>{QStringLiteral("選択 3行 2列：6行 3列のピース"),
                                              QStringLiteral("選択を解除 3行 2列")}))
        << dump();
}

TEST_F(Listening, TheLifeGaugeIsAValueFromNoneToFull)
{
    QAccessibleInterface* gauge = of(game->N_ImaLife1);
    EXPECT_EQ(gauge->role(), QAccessible::ProgressBar);
    EXPECT_EQ(gauge->text(QAccessible::Name), QStringLiteral("ライフ"));
    QAccessibleValueInterface* value = gauge->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 600);
    startRound();
    // A full gauge of 600 less 123 ticks leaves 477.
    tickGauge(123);
    EXPECT_EQ(value->currentValue().toInt(), 477);
    EXPECT_EQ(gauge->text(QAccessible::Value), QStringLiteral("477"));
    // Past its left end it reads empty.
    game->N_IntGauge1 = -2;
    EXPECT_EQ(value->currentValue().toInt(), 0);

    // The pictures over the board are named by the words they show.
    EXPECT_EQ(of(game->N_ImaMessage1)->role(), QAccessible::Graphic);
    EXPECT_EQ(of(game->N_ImaMessage1)->text(QAccessible::Name), QStringLiteral("ゲームオーバー"));
    EXPECT_EQ(of(game->N_ImaMessage2)->text(QAccessible::Name), QStringLiteral("ステージクリア"));
}

// Each turn of the round is said once, in one utterance, whatever has the
// focus; the board's description says where the round stands.
TEST_F(Listening, EachTurnOfTheRoundIsSaidOnce)
{
    const auto toStage4 = [&] {
        for (int i = 0; i < 3; ++i)
            game->N_MenNext1Click();
    };
    const struct {
        const char* turn;
        std::function<void()> before;
        std::function<void()> act;
        const char* words;
        const char* status;
    } turns[] = {
        {"pause", [&] { startRound(); }, [&] { key(Qt::Key_Space); }, "一時停止中", "一時停止中"},
        {"resume", [&] { startRound(); key(Qt::Key_Space); }, [&] { key(Qt::Key_Space); },
         "再開。36枚中 0枚が正しい位置", "36枚中 0枚が正しい位置"},
        {"picture switch", [&] { startRound(); tickGauge(99); }, [&] { tickGauge(1); },
         "絵が切り替わった。ライフ 500 残り時間 300", "36枚中 0枚が正しい位置 もう一枚の絵"},
        {"alarm", [&] { startRound(); tickGauge(399); }, [&] { tickGauge(1); },
         "DANGER。絵が切り替わった。ライフ 200 残り時間 300", "36枚中 0枚が正しい位置"},
        {"game over", [&] { startRound(); tickClock(300); }, [&] { tickClock(1); }, "ゲームオーバー", "ゲームオーバー"},
        {"stage clear", [&] { startRound(); solveTable(); },
         [&] {
             tickClock(1);
             for (int i = 0; i < 3; ++i) {
                 game->N_TimEffect3->fire();
                 settle();
             }
         },
         "ステージクリア", "ステージクリア"},
        // 299 clock ticks and the full gauge left, better than the high score 0.
        {"results", [&] { startRound(); solveTable(); tickClock(1); }, [&] { game->N_ImaMain1Click(); },
         "タイム 29900 ライフ 30000 トータル 59900。ハイスコア更新 59900", "タイム 29900 ライフ 30000 トータル 59900"},
        // A lower run leaves the high score as it was.
        {"results below the high score", [&] { startRound(); solveTable(); tickClock(101); },
         [&] { game->N_ImaMain1Click(); }, "タイム 19900 ライフ 30000 トータル 49900",
         "タイム 19900 ライフ 30000 トータル 49900"},
        {"next stage", [&] { startRound(); solveTable(); tickClock(1); game->N_ImaMain1Click(); },
         [&] { game->N_ImaMain1Click(); }, "ステージ2 Returnキーで開始", "ステージ2 Returnキーで開始"},
        {"stage change", [] {}, [&] { game->R1Click(); }, "ステージ4 Returnキーで開始", "ステージ4 Returnキーで開始"},
        {"congratulations",
         [&] { toStage4(); startRound(); solveTable(); tickClock(1); game->N_ImaMain1Click(); },
         [&] { game->N_ImaMain1Click(); }, "Congratulations! 全ステージクリア", "Congratulations! 全ステージクリア"},
    };
    for (const auto& t : turns) {
        SCOPED_TRACE(t.turn);
        t.before();
        listen();
        t.act();
        settle();
        EXPECT_EQ(spoken(), std::vector<QString>{QString::fromUtf8(t.words)}) << dump();
        EXPECT_EQ(board()->text(QAccessible::Description), QString::fromUtf8(t.status));
        // The next turn starts from a new stage 1.
        game->N_MenNew1Click();
        settle();
    }
}

TEST_F(Listening, AQuietRoundIsQuietAndTheClockIsSaidEveryTenSecondsAndAtItsAlarms)
{
    startRound();
    listen();
    // A quiet 30 s: 75 clock ticks, 150 gauge ticks, 300 spotlight and face ticks.
    for (int tick = 0; tick < 75; ++tick) {
        tickClock(1);
        tickGauge(2);
        for (int i = 0; i < 4; ++i) {
            game->N_TimSpot1->fire();
            game->N_TimFace1->fire();
        }
        settle();
    }
    EXPECT_EQ(spoken(), (std::vector<QString>{QStringLiteral("残り時間 275"),
                                              QStringLiteral("絵が切り替わった。ライフ 500 残り時間 250"),
                                              QStringLiteral("残り時間 225")}))
        << dump();
    // The gauge is read, never reported: a reader would speak each report.
    EXPECT_EQ(heardOf(idOf(of(game->N_ImaLife1)), QAccessible::ValueChanged).size(), 0u) << dump();

    // Read at any time, the clock says where it stands.
    EXPECT_EQ(of(game->N_LabTimer1)->text(QAccessible::Description), QStringLiteral("225"));

    // The rest of the clock, alone: between the gauge's marks every 20 s, and
    // at 30 where the warning sounds; the last tick ends the round.
    listen();
    tickClock(226);
    settle();
    std::vector<QString> expected;
    for (int t = 175; t >= 25; t -= 50) {
        if (t == 25)
            expected.push_back(QStringLiteral("残り時間 30"));
        expected.push_back(QStringLiteral("残り時間 %1").arg(t));
    }
    expected.push_back(QStringLiteral("ゲームオーバー"));
    EXPECT_EQ(spoken(), expected) << dump();
}

TEST_F(Listening, TheShuffleIsSaidOnceWhenItEnds)
{
    game->N_ImaMain1Click();
    listen();
    int ticks = 0;
    while (game->N_TimEffect2->enabled()) {
        game->N_TimEffect2->fire();
        settle();
        ++ticks;
    }
    ASSERT_EQ(ticks, 22);
    EXPECT_EQ(spoken(), std::vector<QString>{QStringLiteral("シャッフル終了。36枚中 0枚が正しい位置")}) << dump();
    // The cursor comes to the board with it, and every cell has its new name.
    EXPECT_EQ(heardOf(cellId(0, 0), QAccessible::Focus).size(), 1u) << dump();
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(heardOf(idOf(board()->child(i)), QAccessible::NameChanged).size(), 1u) << "cell " << i;
    EXPECT_EQ(cellText(0, 0), QStringLiteral("1行 1列：3行 3列のピース"));
}

// A console page says what it shows as the player opens it: each value of
// the information page with its caption, the number of environment
// variables, the player's state; the values are named by their captions.
TEST_F(Listening, AConsolePageSaysWhatItShowsAsItOpens)
{
    N_FrmSystem1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(N_FrmSystem1));
    listen();
    QTest::mouseClick(N_FrmSystem1->N_ButTab2, Qt::LeftButton);
    ASSERT_EQ(spoken().size(), 1u) << dump();
    const QString information = spoken().front();
    EXPECT_TRUE(information.startsWith(QStringLiteral("コンピュータ名 "))) << information.toStdString();
    for (const char* caption : {"、プロセッサタイプ ", "、OS ", "、画面解像度 ", "、表示色 ", "、物理ﾒﾓﾘ "})
        EXPECT_TRUE(information.contains(QString::fromUtf8(caption))) << caption << " in " << information.toStdString();
    EXPECT_EQ(of(N_FrmSystem1->N_LabInformation4)->text(QAccessible::Name), QStringLiteral("画面解像度"));

    listen();
    QTest::mouseClick(N_FrmSystem1->N_ButTab4, Qt::LeftButton);
    EXPECT_EQ(spoken(), std::vector<QString>{QStringLiteral("環境変数 %1件").arg(N_FrmSystem1->N_LisSystem1->count())});
    ASSERT_GT(N_FrmSystem1->N_LisSystem1->count(), 0);

    listen();
    QTest::mouseClick(N_FrmSystem1->N_ButTab3, Qt::LeftButton);
    EXPECT_EQ(spoken(), std::vector<QString>{QStringLiteral("停止中")});
    EXPECT_EQ(of(N_FrmSystem1->N_StaBgm1)->text(QAccessible::Name), QStringLiteral("演奏の状態"));
    N_FrmSystem1->hide();
}

// An edit box names the square the picker chose until the name is typed
// anew; a finished write is said as the screen closes.
TEST_F(Listening, AnEditBoxTellsItsFrameAndTheWriteSaysItIsDone)
{
    game->N_MenEdit1Click();
    QAccessibleInterface* box = of(game->Edit[0]);
    EXPECT_EQ(box->text(QAccessible::Description), QString());
    dialogs->files.push_back(game->Edit[0]->text());
    dialogs->frames.push_back(framing::Frame{});
    dialogs->files.push_back(game->Edit[0]->text());
    dialogs->frames.push_back(framing::Frame{QPoint(100, 50), 400});
    game->N_LabButtonClick(2);
    EXPECT_EQ(box->text(QAccessible::Description), QString()) << "the opening frame is no news";
    game->N_LabButtonClick(2);
    EXPECT_EQ(box->text(QAccessible::Description), QStringLiteral("使う部分：100, 50 から 400×400"));
    game->Edit[0]->setFocus();
    QTest::keyClick(game->Edit[0], Qt::Key_End);
    QTest::keyClicks(game->Edit[0], QStringLiteral("x"));
    EXPECT_EQ(box->text(QAccessible::Description), QString());
    QTest::keyClick(game->Edit[0], Qt::Key_Backspace);

    listen();
    game->N_LabButton1Click();
    ASSERT_TRUE(writeEnded());
    EXPECT_TRUE(game->N_ImaMain3->isHidden()) << dialogs->shown.join('\n').toStdString();
    EXPECT_EQ(spoken(), std::vector<QString>{QStringLiteral("ピクチャーセットを書き込みました")}) << dump();
}
