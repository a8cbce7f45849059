#include "main/TN_FrmMain1.h"

#include "tests/support/FileSizeLimit.h"
#include "tests/support/GameFixture.h"

#include <QCheckBox>
#include <QFile>
#include <QDir>
#include <QFileInfo>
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
    // FormClose() reports its decision through this argument; starting from None shows that Free
    // was set by the call.
    CloseAction action = CloseAction::None;
    dialogs->answers = {true};
    game->FormClose(action);
    EXPECT_EQ(action, CloseAction::Free);
    // CheckBox[1] is the second option and so the fourth line.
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

// A directory in the save file's place, or a disk too full for the new file:
// after the error the player may leave without saving; the old file stays.
TEST_F(Shutdown, UnwritableSaveFileOffersToQuitWithoutSaving)
{
    const QByteArray old = "10\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";
    startGame();
    game->N_IntHighScore1 = 123456;
    for (const bool fullDisk : {false, true}) {
        for (const bool leave : {false, true}) {
            SCOPED_TRACE(testing::Message() << (fullDisk ? "full disk" : "directory") << ", leave " << leave);
            QFile::remove(dataPath("SeveData.wqr"));
            QDir(dir->path()).rmdir("SeveData.wqr");
            if (fullDisk) {
                QFile f(dataPath("SeveData.wqr"));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(old);
            } else {
                ASSERT_TRUE(QDir(dir->path()).mkdir("SeveData.wqr"));
            }
            game->show();
            dialogs->shown.clear();
            dialogs->answers = {true, leave};
            bool closed = false;
            {
                FileSizeLimit limit(fullDisk ? 4 : RLIM_INFINITY);
                closed = game->close();
            }
            EXPECT_EQ(closed, leave);
            EXPECT_EQ(game->isVisible(), !leave);
            ASSERT_EQ(dialogs->shown.size(), 3) << dialogs->shown.join(" / ").toStdString();
            EXPECT_TRUE(dialogs->shown[1].startsWith("error: "));
            EXPECT_TRUE(dialogs->shown[1].contains("SeveData.wqr"));
            EXPECT_EQ(dialogs->shown[2], QStringLiteral("confirm (default No): 保存せずに終了しますか？"));
            if (fullDisk)
                EXPECT_EQ(saved(), old);
            else
                EXPECT_TRUE(QFileInfo(dataPath("SeveData.wqr")).isDir());
            EXPECT_EQ(QDir(dir->path()).entryList({"*SeveData.wqr*"}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{"SeveData.wqr"});
        }
    }
}
