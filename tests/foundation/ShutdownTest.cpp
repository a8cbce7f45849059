#include "main/TN_FrmMain1.h"

#include "tests/support/GameFixture.h"

#include <QCheckBox>
#include <QFile>
#include <QDir>
#include <QTest>

namespace {

class Shutdown : public GameFixture {
protected:
    QByteArray saved() const
    {
        QFile f(dataPath("SeveData.wqr"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

} // namespace

TEST_F(Shutdown, NoKeepsTheWindowAndWritesNothing)
{
    startGame();
    game->show();
    game->N_IntHighScore1 = 777;
    const QByteArray before = saved();
    dialogs->answers = {false};
    EXPECT_FALSE(game->close());
    EXPECT_TRUE(game->isVisible());
    EXPECT_EQ(saved(), before);
    EXPECT_EQ(dialogs->shown, QStringList{QStringLiteral("confirm: 終了してよろしいですか？")});
}

TEST_F(Shutdown, YesWritesTheSaveFile)
{
    startGame();
    game->N_IntHighScore1 = 1530;
    game->CheckBox[1]->setChecked(true);
    CloseAction action = CloseAction::None;
    dialogs->answers = {true};
    game->FormClose(action);
    EXPECT_EQ(action, CloseAction::Free);
    EXPECT_EQ(saved(), QByteArray("1530\r\n0\r\n0\r\n1\r\n0\r\n0\r\n"));
}

TEST_F(Shutdown, EscapeMenuAndCloseBoxAskTheSameQuestion)
{
    startGame();
    game->show();
    dialogs->answers = {false, false, false};
    QTest::keyClick(game, Qt::Key_Escape);
    game->N_MenEnd1->trigger();
    game->close();
    const QString question = QStringLiteral("confirm: 終了してよろしいですか？");
    EXPECT_EQ(dialogs->shown, (QStringList{question, question, question}));
    EXPECT_TRUE(game->isVisible());
}

TEST_F(Shutdown, UnwritableSaveFileKeepsTheWindowOpen)
{
    startGame();
    game->show();
    // A directory where the save file should be: the write cannot succeed.
    QFile::remove(dataPath("SeveData.wqr"));
    ASSERT_TRUE(QDir(dir->path()).mkdir("SeveData.wqr"));
    dialogs->answers = {true};
    EXPECT_FALSE(game->close());
    EXPECT_TRUE(game->isVisible());
    ASSERT_EQ(dialogs->shown.size(), 2);
    EXPECT_TRUE(dialogs->shown[1].startsWith("error: "));
    EXPECT_TRUE(dialogs->shown[1].contains("SeveData.wqr"));
}
