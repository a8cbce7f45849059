/*
 * Starts the game in a temporary data directory and checks what start-up has left in the widgets,
 * the menus and the loaded pictures. Tests that need special files write, shorten or remove them
 * before startGame(), because the set-up reads them while it runs. Errors raised on the way end up
 * as lines in dialogs->shown, so an empty list stands for a clean start and one entry for a set-up
 * that was cut short or went on with defaults. The data directory test replaces startGame() with
 * its own steps to move the working directory between the console's set-up and the game's.
 */
#include "main/TN_FrmMain1.h"

#include "console/TN_FrmSystem1.h"
#include "platform/core/DefaultData.h"
#include "platform/core/Guard.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PictureDifference.h"
#include "tests/support/PictureFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace {

class FormCreate : public GameFixture {};

// Replaces the whole content, so nothing of an earlier save file stays behind the new text. The
// line ends are the caller's to give.
void writeSave(const QString& path, const QByteArray& text)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text);
}

} // namespace

TEST_F(FormCreate, LaysOutEveryControl)
{
    startGame();
    // A reported error can mean that the set-up stopped halfway. Ending here shows its message
    // instead of a long list of wrong places.
    ASSERT_TRUE(dialogs->shown.isEmpty()) << dialogs->shown.join('\n').toStdString();
    struct Row {
        const char* name;
        QWidget* w;
        QRect place;
        bool shown;
        // With nullptr the text is not checked, while "" demands an empty one. Only rows whose
        // widget is a QLabel may have a caption, as the loop casts without a check.
        const char* caption;
    };
    auto* g = game;
    // The board cells lie 54 apart but measure 60, so neighbours overlap by 6. Image8 has index 7,
    // row 1 and column 1 of six: 158 + 54 = 212 and 88 + 54 = 142. Image36 has index 35, row 5 and
    // column 5: 158 + 270 = 428 and 88 + 270 = 358. The edit boxes step by 30, so Edit8 is at 130
    // + 7 * 30 = 340.
    const Row rows[] = {
        {"N_ImaMain2", g->N_ImaMain2, {0, 0, 640, 480}, true, nullptr},
        {"N_ImaMain1", g->N_ImaMain1, {158, 88, 324, 324}, true, nullptr},
        {"Image1", g->Image[0], {158, 88, 60, 60}, true, nullptr},
        {"Image8", g->Image[7], {212, 142, 60, 60}, true, nullptr},
        {"Image36", g->Image[35], {428, 358, 60, 60}, true, nullptr},
        {"N_LabTimer1", g->N_LabTimer1, {285, 20, 72, 48}, true, "000"},
        {"N_ImaLife1", g->N_ImaLife1, {20, 449, 600, 12}, true, nullptr},
        {"N_ImaEffect2", g->N_ImaEffect2, {13, 410, 80, 25}, true, nullptr},
        {"N_ImaFace1", g->N_ImaFace1, {5, 250, 130, 130}, true, nullptr},
        {"N_ImaFace2", g->N_ImaFace2, {505, 250, 130, 130}, true, nullptr},
        {"N_ImaCast1", g->N_ImaCast1, {60, 130, 60, 45}, true, nullptr},
        {"N_LabScore1", g->N_LabScore1, {456, 10, 177, 44}, true, "0"},
        {"N_LabScore8", g->N_LabScore8, {456, 40, 177, 44}, true, "0"},
        {"N_LabStage1", g->N_LabStage1, {555, 140, 80, 80}, true, "1"},
        {"N_LabReset1", g->N_LabReset1, {506, 199, 128, 38}, true, ""},
        {"N_LabFull1", g->N_LabFull1, {0, 0, 640, 20}, true, ""},
        {"N_ImaMessage2", g->N_ImaMessage2, {158, 88, 75, 249}, false, nullptr},
        {"N_LabScore2", g->N_LabScore2, {160, 180, 101, 48}, false, "TIME"},
        {"N_LabScore3", g->N_LabScore3, {160, 230, 108, 48}, false, "LIFE"},
        {"N_LabScore5", g->N_LabScore5, {320, 180, 150, 48}, false, ""},
        {"N_LabScore6", g->N_LabScore6, {320, 230, 150, 52}, false, ""},
        {"N_LabScore7", g->N_LabScore7, {320, 320, 150, 64}, false, ""},
        {"N_ImaMain3", g->N_ImaMain3, {0, 0, 640, 480}, false, nullptr},
        {"N_ImaMain4", g->N_ImaMain4, {0, 0, 640, 480}, false, nullptr},
        {"N_LabNext1", g->N_LabNext1, {417, 86, 106, 34}, false, nullptr},
        {"N_LabButton1", g->N_LabButton[0], {417, 380, 106, 34}, false, nullptr},
        {"N_LabButton10", g->N_LabButton[9], {303, 380, 106, 34}, false, nullptr},
        {"N_LabButton2", g->N_LabButton[1], {467, 130, 38, 20}, false, nullptr},
        {"N_LabButton9", g->N_LabButton[8], {467, 340, 38, 20}, false, nullptr},
        {"Edit1", g->Edit[0], {175, 130, 280, 20}, false, nullptr},
        {"Edit8", g->Edit[7], {175, 340, 280, 20}, false, nullptr},
        {"Edit12", g->Edit[11], {175, 310, 280, 20}, false, nullptr},
        {"CheckBox1", g->CheckBox[0], {180, 163, 13, 13}, false, nullptr},
        {"CheckBox4", g->CheckBox[3], {180, 343, 13, 13}, false, nullptr},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.w->geometry(), r.place) << r.name;
        // isHidden() reads the widget's own state. isVisible() would also be false for a control
        // whose window is not on screen.
        EXPECT_EQ(!r.w->isHidden(), r.shown) << r.name;
        if (r.caption) {
            EXPECT_EQ(static_cast<QLabel*>(r.w)->text(), QString::fromUtf8(r.caption)) << r.name;
        }
    }
    // Only the position is fixed for this label; its size is left open.
    EXPECT_EQ(g->N_LabScore4->pos(), QPoint(160, 320));
    EXPECT_TRUE(g->N_LabScore4->isHidden());
    // The size follows the loaded picture, so another picture file changes it without breaking the
    // test.
    EXPECT_EQ(g->N_ImaMessage1->geometry(), QRect(QPoint(20, 200), g->N_ImaMessage1->picture().size()));
    EXPECT_TRUE(g->N_ImaMessage1->isHidden());
    for (auto* target : g->Image)
        EXPECT_FALSE(target->isEnabled());

    EXPECT_EQ(g->client->size(), QSize(640, 480));
    EXPECT_EQ(g->windowTitle(), QStringLiteral("TavrelonKDQ Ver 0.7"));
    EXPECT_EQ(g->N_ImaCast2.size(), QSize(180, 90));
    EXPECT_EQ(g->N_ImaLife3.size(), QSize(1, 12));
    // pixel() returns alpha in the top byte, and the mask drops it so that only the colour counts.
    // Row 11 is the last of the 12.
    EXPECT_EQ(g->N_ImaLife3.image().pixel(0, 11) & 0xFFFFFF, qRgb(87, 87, 123) & 0xFFFFFF);
    EXPECT_EQ(g->N_FlgSelect1, 0);
}

TEST_F(FormCreate, StacksControlsInOrder)
{
    startGame();
    // Qt keeps child widgets in stacking order: a later child is drawn over an earlier one where
    // they overlap.
    const QObjectList& order = game->client->children();
    // Both controls must be direct children of the client area. indexOf() gives -1 for anything
    // else, which would count as lying below every child.
    auto before = [&](QObject* a, QObject* b) { return order.indexOf(a) < order.indexOf(b); };
    EXPECT_TRUE(before(game->N_ImaMain2, game->N_ImaMain1));
    EXPECT_TRUE(before(game->N_ImaMain1, game->Image[0]));
    EXPECT_TRUE(before(game->Image[0], game->Image[35]));
    EXPECT_TRUE(before(game->Image[35], game->N_LabScore2));
    EXPECT_TRUE(before(game->N_LabStage1, game->N_LabReset1));
    EXPECT_TRUE(before(game->N_ImaMessage1, game->N_ImaMain3));
    EXPECT_TRUE(before(game->N_ImaMain4, game->Edit[0]));
}

TEST_F(FormCreate, BuildsTheMenu)
{
    startGame();
    const QList<QAction*> top = game->menuBar()->actions();
    ASSERT_EQ(top.size(), 4);
    // Captions are compared character by character, so the full-width brackets here and the
    // full-width letter in the third caption are part of what is expected.
    EXPECT_EQ(top[0]->text(), QStringLiteral("終了（&X）"));
    EXPECT_EQ(top[1]->text(), QStringLiteral("ｵﾌﾟｼｮﾝ(&O)"));
    EXPECT_EQ(top[2]->text(), QStringLiteral("ｼｽﾃﾑ情報(&Ｓ)"));
    EXPECT_EQ(top[3]->text(), QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    EXPECT_EQ(top[3]->shortcut(), QKeySequence(Qt::Key_F1));

    struct Item {
        QAction* action;
        const char* caption;
        QKeySequence key;
        bool enabled;
    };
    const Item items[] = {
        {game->N_MenNew1, "ﾆｭｰｹﾞｰﾑ(&N)", QKeySequence(Qt::CTRL | Qt::Key_N), true},
        {game->N_MenFull1, "ﾌﾙｽｸﾘｰﾝ表示(&F)", QKeySequence(Qt::Key_F2), true},
        {game->N_MenOption3, "ﾌﾟﾚﾋﾞｭｰを表示(&P)", QKeySequence(Qt::Key_F3), true},
        {game->N_MenNext1, "次のｽﾃｰｼﾞ(&N)", QKeySequence(Qt::Key_F6), true},
        {game->R1, "前のｽﾃｰｼﾞ(&R)", QKeySequence(Qt::Key_F5), true},
        {game->N_MenEdit1, "ｴﾃﾞｨﾄﾓｰﾄﾞ(&E)", QKeySequence(Qt::Key_F4), true},
        {game->N_MenDebug1, "ﾃﾞﾊﾞｯｸﾞﾓｰﾄﾞ(&D)", QKeySequence(), false},
    };
    // The items are looked up by membership, so their order in the menu is not checked.
    const QList<QAction*> options = game->N_MenOption1->actions();
    for (const Item& item : items) {
        EXPECT_TRUE(options.contains(item.action)) << item.caption;
        EXPECT_EQ(item.action->text(), QString::fromUtf8(item.caption));
        EXPECT_EQ(item.action->shortcut(), item.key) << item.caption;
        EXPECT_EQ(item.action->isEnabled(), item.enabled) << item.caption;
    }
    EXPECT_TRUE(game->N_MenOption3->isChecked());
    EXPECT_EQ(options.size(), 11); // seven items, the display size and sound menus, two separators
}

TEST_F(FormCreate, TakesValuesFromTheSaveFile)
{
    // The first line is the high score, the second the full-screen setting and the last four the
    // check boxes. A box is checked for any value but 0: 1, 0, 5, -1 give true, false, true, true.
    writeSave(dataPath("SeveData.wqr"), "4321\r\n2\r\n1\r\n0\r\n5\r\n-1\r\n");
    startGame();
    EXPECT_EQ(game->N_IntHighScore1, 4321);
    EXPECT_EQ(game->N_FlgFullScreen1, 2);
    EXPECT_EQ(game->N_LabScore1->text(), QStringLiteral("4321"));
    const bool expected[] = {true, false, true, true};
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(game->CheckBox[s]->isChecked(), expected[s]) << s;
}

TEST_F(FormCreate, BrokenSaveFileIsReportedAndTheGameGoesOn)
{
    // The first text has two lines where six are expected; the second has all six, but its first
    // is not a number.
    for (const QByteArray& text : {QByteArray("12\r\n0\r\n"), QByteArray("x\r\n0\r\n0\r\n0\r\n0\r\n0\r\n")}) {
        writeSave(dataPath("SeveData.wqr"), text);
        dialogs->shown.clear();
        startGame();
        ASSERT_EQ(dialogs->shown.size(), 1);
        EXPECT_TRUE(dialogs->shown[0].startsWith("error: "));
        EXPECT_TRUE(dialogs->shown[0].contains("SeveData.wqr"));
        // The first text does begin with a valid 12, yet the score stays 0: a broken file is not
        // taken over in part.
        EXPECT_EQ(game->N_IntHighScore1, 0);
        EXPECT_EQ(game->N_TblCell1[35], 36); // the board was still built
        EXPECT_FALSE(game->N_ImaMain1->isHidden());
        // Each text needs a fresh game. The last SetUp() leaves a complete fixture for the
        // TearDown() that the test framework runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(FormCreate, MissingPictureStopsTheSetUpThere)
{
    QFile::remove(dataPath("GameOver.bmp"));
    startGame();
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_TRUE(dialogs->shown[0].contains("GameOver.bmp")) << dialogs->shown[0].toStdString();
    EXPECT_FALSE(game->N_ImaFace1->picture().hasPicture()); // step 10 did not run
    EXPECT_EQ(game->N_TblCell1[0], 0);                       // nor did the board
}

TEST_F(FormCreate, TruncatedJpegIsAnErrorNotAGreyPicture)
{
    QFile f(dataPath("Window2.jpg"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The start of the file stays intact, so it still looks like a JPEG and the loss shows only
    // once the picture data runs out.
    f.resize(f.size() / 2);
    f.close();
    startGame();
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_TRUE(dialogs->shown[0].contains("Window2.jpg"));
    EXPECT_FALSE(game->N_ImaMain2->picture().hasPicture());
}

TEST_F(FormCreate, PreviewsShowTheWholePictureScaled)
{
    startGame();
    const struct {
        platform::PictureBox* preview;
        const char* file;
    } previews[] = {{game->N_ImaFace1, "001.bmp"}, {game->N_ImaFace2, "005.bmp"}};
    for (const auto& p : previews) {
        // grab() draws the widget into a pixmap even when it is not on screen. Both sides are
        // brought to one pixel format before they are compared.
        const QImage shown = p.preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage whole = QImage(dataPath(p.file)).convertToFormat(QImage::Format_RGB32).scaled(130, 130);
        EXPECT_LT(meanDifference(shown, whole), 12.0) << p.file;
        // The counter-check: a preview that drew the picture unscaled would show its top left 130
        // x 130 pixels, and must not pass for the whole one.
        EXPECT_GT(meanDifference(shown, QImage(dataPath(p.file)).convertToFormat(QImage::Format_RGB32).copy(0, 0, 130, 130)), 12.0)
            << p.file;
    }
}

// The first stage's pictures come from the data directory the console fixed,
// not from wherever the working directory has gone since.
TEST_F(FormCreate, ReadsTheFirstStageFromTheDataDirectory)
{
    QTemporaryDir elsewhere;
    // With every file present here too, a read from the wrong directory would raise no error and
    // show only in the pictures compared at the end.
    for (const QString& name : QDir(dir->path()).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(dataPath(name), elsewhere.filePath(name)));
    // Another stage's pictures under the first stage's names.
    for (const auto& [name, other] : {std::pair{"001.bmp", "002.bmp"}, {"005.bmp", "006.bmp"}, {"009.bmp", "010.bmp"}}) {
        // QFile::copy() does not overwrite, so the old file has to go first.
        ASSERT_TRUE(QFile::remove(elsewhere.filePath(name)));
        ASSERT_TRUE(QFile::copy(dataPath(other), elsewhere.filePath(name)));
    }
    // The order matters: the console's set-up runs in the original working directory, which
    // changes only before the game is created.
    N_FrmSystem1 = new TN_FrmSystem1;
    platform::guard([] { N_FrmSystem1->FormCreate(); });
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    N_FrmMain1 = game = new TN_FrmMain1;
    platform::guard([this] { game->FormCreate(); });
    ASSERT_TRUE(dialogs->shown.isEmpty()) << dialogs->shown.join('\n').toStdString();

    const struct {
        const platform::Surface& shown;
        const char* file;
    } pictures[] = {
        {game->N_ImaWork3, "001.bmp"},       {game->N_ImaWork7, "005.bmp"},
        {game->N_ImaWork10, "009.bmp"},      {game->N_ImaFace1->picture(), "001.bmp"},
        {game->N_ImaFace2->picture(), "005.bmp"},
    };
    for (const auto& p : pictures) {
        // The expected picture goes through the same loader as the game's, so the two can be
        // compared for exact equality.
        platform::Surface stored;
        stored.load(dataPath(p.file));
        EXPECT_EQ(p.shown.image(), stored.image()) << p.file;
    }
}

// A player who put a game screen of their own in the data directory sees it
// in English as well, over the installed English one.
TEST_F(FormCreate, ThePlayersOwnScreenShowsInEnglish)
{
    const QImage own = photoLike(640, 480, 7);
    {
        // The file closes at the end of this block, so all bytes are written before the game reads
        // them.
        QFile file(dataPath("Window2.jpg"));
        const QByteArray bytes = jpegBytes(own);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
    }
    // Without an installed English picture to compete with, the test would prove nothing.
    ASSERT_TRUE(QFile::exists(defaultDataDir() + "/en/Window2.jpg"));
    // Language and directories have to be set before the start, since the pictures are loaded
    // during it.
    platform::setLanguage(platform::Language::English);
    platform::setDataDirectories(dir->path(), defaultDataDir());
    startGame();
    // These settings are global. They are put back before the next ASSERT, which leaves the test
    // on failure and would otherwise pass them on to later tests.
    platform::setLanguage(platform::Language::Japanese);
    platform::setDataDirectories(dir->path(), QString());
    ASSERT_TRUE(dialogs->shown.isEmpty()) << dialogs->shown.join('\n').toStdString();
    const QImage shown = game->N_ImaMain2->picture().image().convertToFormat(QImage::Format_RGB32);
    // JPEG loses detail, so the picture is close to the original but not equal to it.
    EXPECT_LT(meanDifference(shown, own.convertToFormat(QImage::Format_RGB32)), 4.0);
}
