#include "console/TN_FrmSystem1.h"
#include "main/TN_FrmMain1.h"
#include "platform/core/Guard.h"
#include "platform/pictures/Downscale.h"
#include "rules/EditRows.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PictureDifference.h"
#include "tests/support/PictureFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Every picture the game reads first, then each kind, the bitmaps' and the
// JPEG files' captions as they always were.
const QString kFilter = QStringLiteral(
    "すべての画像|*.bmp;*.jpg;*.jpeg;*.png;*.webp;*.heic;*.heif;*.avif|ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)|*.bmp|"
    "JPEG(*.jpg;*.jpeg)|*.jpg;*.jpeg|PNG (*.png)|*.png|WebP (*.webp)|*.webp|HEIC/HEIF (*.heic;*.heif)|*.heic;*.heif|"
    "AVIF (*.avif)|*.avif");

// controls() is the single table of widgets and names; the other lookups walk it. Its order is
// therefore the order of shownControls(), and page1() and page2() have to list their names in that
// same order to compare equal.
class EditScreen : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        startGame();
    }

    // The edit screen's controls with their names.
    std::vector<std::pair<QWidget*, QString>> controls() const
    {
        // The arrays count from zero and the names from one: Edit[0] is "Edit1" and N_LabButton[9]
        // is "N_LabButton10".
        std::vector<std::pair<QWidget*, QString>> all = {{game->N_ImaMain3, "N_ImaMain3"}, {game->N_ImaMain4, "N_ImaMain4"}};
        for (int n = 1; n <= 12; ++n)
            all.emplace_back(game->Edit[n - 1], QStringLiteral("Edit%1").arg(n));
        for (int s = 1; s <= 4; ++s)
            all.emplace_back(game->CheckBox[s - 1], QStringLiteral("CheckBox%1").arg(s));
        for (int n = 1; n <= 10; ++n)
            all.emplace_back(game->N_LabButton[n - 1], QStringLiteral("N_LabButton%1").arg(n));
        all.emplace_back(game->N_LabNext1, "N_LabNext1");
        return all;
    }

    // Gives null for a name that is not in controls(). tabTo() dereferences its target, so the
    // case tables must spell their buttons exactly as they are named there.
    QWidget* control(const QString& name) const
    {
        for (const auto& [w, n] : controls())
            if (n == name)
                return w;
        return nullptr;
    }

    // The edit screen's controls shown right now, by name.
    QStringList shownControls() const
    {
        QStringList names;
        // isHidden() reads the widget's own state. isVisible() would also depend on the window,
        // and would be false for its children while the window is not shown.
        for (const auto& [w, name] : controls())
            if (!w->isHidden())
                names << name;
        return names;
    }

    static QStringList names(const char* prefix, std::initializer_list<int> numbers)
    {
        QStringList list;
        for (int n : numbers)
            list << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(n);
        return list;
    }

    // All ten buttons are shown here: eight pickers, one for each box, between write (1) and
    // cancel (10).
    QStringList page1() const
    {
        return QStringList{"N_ImaMain3"} + names("Edit", {1, 2, 3, 4, 5, 6, 7, 8})
            + names("N_LabButton", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) + QStringList{"N_LabNext1"};
    }

    // The pickers with even numbers serve both pages: N_LabButton4 fills Edit3 on page 1 and
    // Edit10 here. The odd ones from 3 to 9 belong to page 1 alone and have to be hidden.
    QStringList page2() const
    {
        return QStringList{"N_ImaMain3", "N_ImaMain4"} + names("Edit", {9, 10, 11, 12})
            + names("CheckBox", {1, 2, 3, 4}) + names("N_LabButton", {1, 2, 4, 6, 8, 10})
            + QStringList{"N_LabNext1"};
    }

    // Takes the boxes of both pages, shown or not, so a comparison also catches a change on the
    // page out of sight.
    QStringList texts() const
    {
        QStringList list;
        for (const QLineEdit* e : game->Edit)
            list << e->text();
        return list;
    }

    std::array<bool, 4> checks() const
    {
        return {game->CheckBox[0]->isChecked(), game->CheckBox[1]->isChecked(), game->CheckBox[2]->isChecked(),
                game->CheckBox[3]->isChecked()};
    }
};

// The edit screen worked from the keyboard alone: real key events, sent where
// the player's keys land.
class EditKeys : public EditScreen {
protected:
    void SetUp() override
    {
        EditScreen::SetUp();
        game->show();
        // Without an active window QApplication::focusWidget() is null, and the keys would not
        // reach the control that should have them.
        QApplication::setActiveWindow(game);
    }

    void key(Qt::Key k)
    {
        // Looked up afresh for each press, because the press before may have moved the focus. With
        // nothing focused the key goes to the window, which lets F4 open the screen from there.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : game, k);
    }

    // F4, and for page 2 the page switch by Space.
    void openPage(int page)
    {
        // F4 leads to page 1 even when an earlier case left page 2 open, so looped cases need not
        // close the screen between them. A failed ASSERT here leaves this helper only; the calling
        // test goes on.
        key(Qt::Key_F4);
        ASSERT_EQ(shownControls(), page1());
        if (page == 2) {
            ASSERT_TRUE(tabTo(game->N_LabNext1));
            key(Qt::Key_Space);
            ASSERT_EQ(shownControls(), page2());
        }
    }

    // Presses Tab until `target` has the focus; false when a whole round misses it.
    bool tabTo(const QWidget* target)
    {
        // Page 1, the longer one, has 19 stops, so 40 presses cover two full rounds and still end
        // when the target cannot be reached. A target that already has the focus takes no press.
        for (int i = 0; i < 40 && !target->hasFocus(); ++i)
            key(Qt::Key_Tab);
        return target->hasFocus();
    }

    QString focused() const
    {
        for (const auto& [w, name] : controls())
            if (w->hasFocus())
                return name;
        return QStringLiteral("(not an edit control)");
    }

    // The controls the key takes the focus to, from the one focused, until it
    // comes back there: the names, starting with `first`.
    QStringList round(Qt::Key k, const QString& first)
    {
        // The walk starts wherever the focus happens to be and is turned afterwards to begin at
        // `first`. Visiting N_LabNext1, Edit1, N_LabButton2 with `first` Edit1 finds it at 1 and
        // gives Edit1, N_LabButton2, N_LabNext1. If `first` was not met, the list is returned
        // unturned, so the failure shows what was visited.
        QStringList seen{focused()};
        for (int i = 0; i < 40; ++i) {
            key(k);
            if (focused() == seen.front())
                break;
            seen << focused();
        }
        const qsizetype at = seen.indexOf(first);
        return at < 0 ? seen : seen.mid(at) + seen.first(at);
    }
};

} // namespace

// Triggers the menu action instead of calling its handler, which checks their connection as well.
TEST_F(EditScreen, OpensOnPageOneWithEveryBoxNamingItsOwnTarget)
{
    game->N_MenEdit1->trigger();
    EXPECT_EQ(shownControls(), page1());
    EXPECT_FALSE(game->N_TimFace1->enabled());
    const QString dir = N_FrmSystem1->N_StrPath1;
    ASSERT_TRUE(dir.endsWith('/'));
    // On page 1 the boxes alternate between 001 to 004 and 005 to 008, so Edit6 stands for
    // 007.bmp; from Edit9 on, box and file have the same number. The tests of a failed write rely
    // on that 007.bmp.
    const char* targets[] = {"001.bmp", "005.bmp", "002.bmp", "006.bmp", "003.bmp", "007.bmp",
                             "004.bmp", "008.bmp", "009.bmp", "010.bmp", "011.bmp", "012.bmp"};
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(game->Edit[n - 1]->text(), dir + targets[n - 1]) << "Edit" << n;
}

// Refused while the opening shuffle runs and once the round is played.
TEST_F(EditScreen, IsRefusedDuringARound)
{
    game->N_ImaMain1Click();
    for (const bool shuffling : {true, false}) {
        ASSERT_EQ(game->N_TimEffect2->enabled(), shuffling);
        dialogs->shown.clear();
        game->N_MenEdit1Click();
        EXPECT_EQ(dialogs->shown, QStringList{"message: ゲーム中は変更できません。"}) << shuffling;
        EXPECT_EQ(shownControls(), QStringList()) << shuffling;
        EXPECT_TRUE(game->N_TimFace1->enabled()) << shuffling;
        while (game->N_TimEffect2->enabled())
            game->N_TimEffect2->fire();
    }
}

TEST_F(EditScreen, PagesSwitchBackAndForthKeepingTheTexts)
{
    game->N_MenEdit1Click();
    game->Edit[4]->setText("/somewhere/else.jpg");
    const QStringList before = texts();
    game->N_LabNext1Click();
    EXPECT_EQ(shownControls(), page2());
    game->N_LabNext1Click();
    EXPECT_EQ(shownControls(), page1());
    EXPECT_EQ(texts(), before);
}

// The two-way pickers fill the box of the page shown; a cancelled dialog
// changes nothing.
TEST_F(EditScreen, PickersFillTheBoxOfThePageShown)
{
    game->N_MenEdit1Click();
    game->N_LabNext1Click();
    dialogs->files = {"/photos/reveal.jpg", "/photos/main.bmp", "/photos/alt.jpeg"};
    game->N_LabButton[3]->onClick();
    EXPECT_EQ(game->Edit[9]->text(), "/photos/reveal.jpg");
    game->N_LabNext1Click();
    game->N_LabButtonClick(4);
    EXPECT_EQ(game->Edit[2]->text(), "/photos/main.bmp");
    game->Edit[7]->setText(QStringLiteral("/photos/old.png"));
    game->N_LabButtonClick(9);
    // The picker is told what its box named, to start in that file's folder.
    EXPECT_EQ(dialogs->lastNamed, "/photos/old.png");
    EXPECT_EQ(game->Edit[7]->text(), "/photos/alt.jpeg");
    const QStringList before = texts();
    game->N_LabButtonClick(2); // cancelled: the script has no file left
    EXPECT_EQ(texts(), before);
    EXPECT_EQ(dialogs->lastFilter, kFilter);
    EXPECT_EQ(dialogs->shown.count("picture: " + kFilter), 4);
    EXPECT_EQ(dialogs->lastFrame, QSize(324, 324));
}

TEST_F(EditScreen, CancelRestoresTheCheckBoxesButNotTheTexts)
{
    // Ticked before the screen opens, so it belongs to the state that cancel brings back; the two
    // changes made inside are undone.
    game->CheckBox[1]->setChecked(true);
    game->N_MenEdit1Click();
    game->N_LabNext1Click();
    game->CheckBox[0]->setChecked(true);
    game->CheckBox[1]->setChecked(false);
    game->Edit[10]->setText("/typed/by/hand.jpg");
    game->N_LabButton10Click();
    EXPECT_EQ(checks(), (std::array<bool, 4>{false, true, false, false}));
    EXPECT_EQ(shownControls(), QStringList());
    EXPECT_TRUE(game->N_TimFace1->enabled());

    // Back again: page 1, the typed text still there.
    game->N_MenEdit1Click();
    EXPECT_EQ(shownControls(), page1());
    EXPECT_EQ(game->Edit[10]->text(), "/typed/by/hand.jpg");
}

// F4 while the screen is shown goes back to page 1 and copies the check
// boxes again: a later cancel restores the states of that moment.
TEST_F(EditScreen, EnteringAgainTakesFreshCopies)
{
    game->N_MenEdit1Click();
    game->N_LabNext1Click();
    // The second entry copies this tick, so cancel undoes just the fourth box. Copies kept from
    // the first entry would give four clear boxes instead.
    game->CheckBox[2]->setChecked(true);
    game->N_MenEdit1Click();
    EXPECT_EQ(shownControls(), page1());
    game->N_LabNext1Click();
    game->CheckBox[3]->setChecked(true);
    game->N_LabButton10Click();
    EXPECT_EQ(checks(), (std::array<bool, 4>{false, false, true, false}));
}

TEST_F(EditScreen, NoToTheQuestionWritesNothing)
{
    game->N_MenEdit1Click();
    game->Edit[0]->setText(dataPath("mine.bmp"));
    // The source is a good picture of the stage's size, so the answer No is what keeps 001.bmp as
    // it was.
    writeBytes(dataPath("mine.bmp"), bmpBytes(photoLike(324, 324, 1)));
    const QByteArray before = readBytes(dataPath("001.bmp"));
    dialogs->answers = {false};
    game->N_LabButton1Click();
    EXPECT_EQ(dialogs->shown, QStringList{"confirm: 指定したファイルに上書きされます\nよろしいですか？"});
    EXPECT_EQ(readBytes(dataPath("001.bmp")), before);
    EXPECT_EQ(shownControls(), page1());
    EXPECT_FALSE(game->N_TimFace1->enabled());
}

// Yes writes the set, the board shows the new stage 1 solved, the screen
// closes and the new check states reach the save file at quit. The photo
// named without the picker is framed on its largest centred square.
TEST_F(EditScreen, WritingShowsTheNewPictureAndKeepsTheChecks)
{
    const QImage mine = photoLike(500, 400, 2);
    writeBytes(dataPath("mine.jpg"), jpegBytes(mine, 100));
    game->N_ImaMessage1->show();
    game->N_MenEdit1Click();
    game->Edit[0]->setText(dataPath("mine.jpg"));
    game->N_LabNext1Click();
    game->CheckBox[2]->setChecked(true);
    const board::Table table = game->N_TblCell1;
    game->N_LabButton[0]->onClick();
    ASSERT_TRUE(writeEnded());

    EXPECT_EQ(dialogs->shown, QStringList{"confirm: 指定したファイルに上書きされます\nよろしいですか？"});
    const QImage written = QImage(dataPath("001.bmp")).convertToFormat(QImage::Format_RGB32);
    EXPECT_LT(meanDifference(written, platform::downscaleSquare(mine, QRect(50, 0, 400, 400), 324)), 1.5);
    const QImage board = game->N_ImaMain1->picture().image();
    for (int cell : {0, 7, 35})
        EXPECT_EQ(board.copy(2 + 54 * (cell / 6), 2 + 54 * (cell % 6), 50, 50),
                  written.copy(2 + 54 * (cell / 6), 2 + 54 * (cell % 6), 50, 50))
            << cell;
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(game->N_TblCell1[i], table[i]) << i;
    EXPECT_EQ(shownControls(), QStringList());
    EXPECT_TRUE(game->N_ImaMessage1->isHidden());
    EXPECT_TRUE(game->N_TimFace1->enabled());
    EXPECT_EQ(checks(), (std::array<bool, 4>{false, false, true, false}));

    CloseAction action = CloseAction::None;
    game->FormClose(action);
    EXPECT_EQ(readBytes(dataPath("SeveData.wqr")), QByteArray("0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n"));
}

// A failed write names the row, writes no picture, reloads nothing and keeps
// the screen open with its texts for a correction.
TEST_F(EditScreen, AFailedWriteKeepsTheScreenOpen)
{
    game->N_MenEdit1Click();
    writeBytes(dataPath("mine.bmp"), bmpBytes(photoLike(324, 324, 1)));
    game->Edit[0]->setText(dataPath("mine.bmp"));
    game->Edit[5]->clear();
    const QByteArray before = readBytes(dataPath("001.bmp"));
    const QImage stage = game->N_ImaWork3.image();
    platform::guard(game->N_LabButton[0]->onClick);
    ASSERT_TRUE(writeEnded());
    ASSERT_EQ(dialogs->shown.size(), 2);
    EXPECT_TRUE(dialogs->shown[1].startsWith("error: 007.bmp")) << dialogs->shown[1].toStdString();
    EXPECT_EQ(readBytes(dataPath("001.bmp")), before);
    EXPECT_EQ(game->N_ImaWork3.image(), stage);
    EXPECT_EQ(game->Edit[0]->text(), dataPath("mine.bmp"));
    EXPECT_EQ(shownControls(), page1());
    EXPECT_TRUE(game->N_TimFace1->enabled());
}

// Tab goes round the controls of the page shown and nothing else, each box
// with its picker, then the check boxes, the page switch, write and cancel;
// Shift+Tab goes round the other way.
TEST_F(EditKeys, TabGoesRoundThePageInReadingOrder)
{
    const struct {
        int page;
        QStringList order;
    } cases[] = {
        {1, {"Edit1", "N_LabButton2", "Edit2", "N_LabButton3", "Edit3", "N_LabButton4", "Edit4", "N_LabButton5",
             "Edit5", "N_LabButton6", "Edit6", "N_LabButton7", "Edit7", "N_LabButton8", "Edit8", "N_LabButton9",
             "N_LabNext1", "N_LabButton1", "N_LabButton10"}},
        {2, {"Edit9", "N_LabButton2", "Edit10", "N_LabButton4", "Edit11", "N_LabButton6", "Edit12", "N_LabButton8",
             "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "N_LabNext1", "N_LabButton1", "N_LabButton10"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        openPage(c.page);
        EXPECT_EQ(round(Qt::Key_Tab, c.order.front()), c.order);
        // Backwards the round has the same start and the rest reversed: A, B, C, D becomes A, D,
        // C, B.
        QStringList back = c.order.mid(1);
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(round(Qt::Key_Backtab, c.order.front()), QStringList{c.order.front()} + back);
    }
}

// Space and Return on a picture button do what its click does, through the
// same guard: a failed write shows its error and keeps the screen open.
TEST_F(EditKeys, SpaceAndReturnPressTheFocusedButton)
{
    const QString confirm = QStringLiteral("confirm: 指定したファイルに上書きされます\nよろしいですか？");
    const QString picker = "picture: " + kFilter;
    enum Screen { Closed, Page1, Page2 };
    const struct {
        const char* name;
        int page;           // where the button is pressed
        const char* button;
        Qt::Key key;
        int emptiedBox;     // a box cleared first, 0 for none
        QStringList shown;  // the starts of what the dialogs showed
        Screen after;
        int pickedBox;      // the box the picker filled, 0 for none
    } cases[] = {
        {"write by Return", 1, "N_LabButton1", Qt::Key_Return, 0, {confirm}, Closed, 0},
        {"write by Space on page 2", 2, "N_LabButton1", Qt::Key_Space, 0, {confirm}, Closed, 0},
        {"a failed write by Return", 1, "N_LabButton1", Qt::Key_Return, 6, {confirm, "error: 007.bmp"}, Page1, 0},
        {"cancel by Space", 1, "N_LabButton10", Qt::Key_Space, 0, {}, Closed, 0},
        {"cancel by Return on page 2", 2, "N_LabButton10", Qt::Key_Return, 0, {}, Closed, 0},
        {"page switch by Space", 1, "N_LabNext1", Qt::Key_Space, 0, {}, Page2, 0},
        {"page switch by Return on page 2", 2, "N_LabNext1", Qt::Key_Return, 0, {}, Page1, 0},
        {"picker by Return", 1, "N_LabButton4", Qt::Key_Return, 0, {picker}, Page1, 3},
        {"picker by Space on page 2", 2, "N_LabButton4", Qt::Key_Space, 0, {picker}, Page2, 10},
    };
    QWidget* const before = QApplication::focusWidget();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openPage(c.page);
        const QString kept = c.emptiedBox != 0 ? game->Edit[c.emptiedBox - 1]->text() : QString();
        if (c.emptiedBox != 0)
            game->Edit[c.emptiedBox - 1]->clear();
        dialogs->shown.clear();
        dialogs->files = {"/photos/picked.jpg"};
        ASSERT_TRUE(tabTo(control(c.button)));
        key(c.key);
        ASSERT_TRUE(writeEnded());

        ASSERT_EQ(dialogs->shown.size(), c.shown.size()) << dialogs->shown.join('|').toStdString();
        for (qsizetype i = 0; i < c.shown.size(); ++i)
            EXPECT_TRUE(dialogs->shown[i].startsWith(c.shown[i])) << dialogs->shown[i].toStdString();
        const QStringList expected[] = {QStringList(), page1(), page2()};
        EXPECT_EQ(shownControls(), expected[c.after]);
        if (c.pickedBox != 0) {
            EXPECT_EQ(game->Edit[c.pickedBox - 1]->text(), "/photos/picked.jpg");
        }
        if (c.after == Closed) {
            EXPECT_EQ(QApplication::focusWidget(), before) << "the keyboard did not go back to where it was";
        }
        if (c.emptiedBox != 0)
            game->Edit[c.emptiedBox - 1]->setText(kept);
    }
}

// A focused picture button shows a frame just inside its edge; the middle,
// where the picture's words are, stays as it was.
TEST_F(EditKeys, AFocusedButtonShowsAFrameInsideItsEdge)
{
    // The button outside the edit screen comes first, since the later cases open that screen and
    // leave it open.
    const struct {
        const char* name;
        bool onEditScreen;
        QWidget* button;
    } cases[] = {
        {"ギブアップ", false, game->N_LabReset1},
        {"書き込み", true, game->N_LabButton[0]},
        {"参照", true, game->N_LabButton[1]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.onEditScreen)
            key(Qt::Key_F4);
        // If the button already had the focus, both grabs would show the frame and no difference
        // would be found.
        ASSERT_NE(QApplication::focusWidget(), c.button);
        const QImage without = game->client->grab(c.button->geometry()).toImage();
        ASSERT_TRUE(tabTo(c.button));
        const QImage with = game->client->grab(c.button->geometry()).toImage();
        ASSERT_EQ(with.size(), without.size());

        int edge = 0;
        int middle = 0;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x) {
                if (with.pixel(x, y) == without.pixel(x, y))
                    continue;
                // The distance to the nearest edge, 0 on the outermost pixels. In an 80 by 24
                // button, (3, 10) gives 3 and counts as edge, while (4, 10) gives 4 and counts as
                // middle.
                const int inset = std::min({x, y, with.width() - 1 - x, with.height() - 1 - y});
                ++(inset <= 3 ? edge : middle);
            }
        const int perimeter = 2 * (with.width() + with.height());
        // A quarter of the perimeter leaves room for a dotted line: 80 by 24 has a perimeter of
        // 208 and needs more than 52 changed pixels.
        EXPECT_GT(edge, perimeter / 4) << "no frame near the edge";
        EXPECT_EQ(middle, 0) << "the focus changed the middle of the button";
    }
}
