#include "console/TN_FrmSystem1.h"
#include "main/TN_FrmMain1.h"
#include "platform/Guard.h"
#include "rules/EditRows.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PictureDifference.h"
#include "tests/support/PictureFiles.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

const QString kFilter = QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)|*.bmp|JPEG(*.jpg;*.jpeg)|*.jpg;*.jpeg");

class EditScreen : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        startGame();
    }

    // The edit screen's controls shown right now, by name.
    QStringList shownControls() const
    {
        QStringList names;
        auto note = [&](const QWidget* w, const QString& name) {
            if (!w->isHidden())
                names << name;
        };
        note(game->N_ImaMain3, "N_ImaMain3");
        note(game->N_ImaMain4, "N_ImaMain4");
        for (int n = 1; n <= 12; ++n)
            note(game->Edit[n - 1], QStringLiteral("Edit%1").arg(n));
        for (int s = 1; s <= 4; ++s)
            note(game->CheckBox[s - 1], QStringLiteral("CheckBox%1").arg(s));
        for (int n = 1; n <= 10; ++n)
            note(game->N_LabButton[n - 1], QStringLiteral("N_LabButton%1").arg(n));
        note(game->N_LabNext1, "N_LabNext1");
        return names;
    }

    static QStringList names(const char* prefix, std::initializer_list<int> numbers)
    {
        QStringList list;
        for (int n : numbers)
            list << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(n);
        return list;
    }

    QStringList page1() const
    {
        return QStringList{"N_ImaMain3"} + names("Edit", {1, 2, 3, 4, 5, 6, 7, 8})
            + names("N_LabButton", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) + QStringList{"N_LabNext1"};
    }

    QStringList page2() const
    {
        return QStringList{"N_ImaMain3", "N_ImaMain4"} + names("Edit", {9, 10, 11, 12})
            + names("CheckBox", {1, 2, 3, 4}) + names("N_LabButton", {1, 2, 4, 6, 8, 10})
            + QStringList{"N_LabNext1"};
    }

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

} // namespace

TEST_F(EditScreen, OpensOnPageOneWithEveryBoxNamingItsOwnTarget)
{
    game->N_MenEdit1->trigger();
    EXPECT_EQ(shownControls(), page1());
    EXPECT_FALSE(game->N_TimFace1->enabled());
    const QString dir = N_FrmSystem1->N_StrPath1;
    ASSERT_TRUE(dir.endsWith('/'));
    const char* targets[] = {"001.bmp", "005.bmp", "002.bmp", "006.bmp", "003.bmp", "007.bmp",
                             "004.bmp", "008.bmp", "009.bmp", "010.bmp", "011.bmp", "012.bmp"};
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(game->Edit[n - 1]->text(), dir + targets[n - 1]) << "Edit" << n;
}

TEST_F(EditScreen, IsRefusedDuringARound)
{
    game->N_FlgGame1 = 1;
    game->N_MenEdit1Click();
    EXPECT_EQ(dialogs->shown, QStringList{"message: ゲーム中は変更できません。"});
    EXPECT_EQ(shownControls(), QStringList());
    EXPECT_TRUE(game->N_TimFace1->enabled());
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
    game->N_LabButtonClick(9);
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
// closes and the new check states reach the save file at quit.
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

    EXPECT_EQ(dialogs->shown, QStringList{"confirm: 指定したファイルに上書きされます\nよろしいですか？"});
    const QImage written = QImage(dataPath("001.bmp")).convertToFormat(QImage::Format_RGB32);
    EXPECT_LT(meanDifference(written, mine.copy(0, 0, 324, 324)), 1.5);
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
    ASSERT_EQ(dialogs->shown.size(), 2);
    EXPECT_TRUE(dialogs->shown[1].startsWith("error: 007.bmp")) << dialogs->shown[1].toStdString();
    EXPECT_EQ(readBytes(dataPath("001.bmp")), before);
    EXPECT_EQ(game->N_ImaWork3.image(), stage);
    EXPECT_EQ(game->Edit[0]->text(), dataPath("mine.bmp"));
    EXPECT_EQ(shownControls(), page1());
    EXPECT_TRUE(game->N_TimFace1->enabled());
}
