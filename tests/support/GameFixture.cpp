/*
 * Gives each test its own copy of the data files, its own scripted dialogs and, through startGame,
 * a fresh set of game windows. SetUp makes the copy the working directory, and TearDown removes
 * the windows and puts back the directory, the Qt dialogs and default settings, so nothing set
 * here carries over through those globals.
 */
#include "tests/support/GameFixture.h"

#include "app/SaveFile.h"
#include "console/TN_FrmSystem1.h"
#include "main/TN_FrmMain1.h"
#include "platform/core/Guard.h"
#include "platform/system/Settings.h"
#include "presentation/TN_FrmDebug1.h"

#include <QDir>
#include <QFile>
#include <QTest>

QString defaultDataDir() { return QStringLiteral(TAVRELON_DATA_DIR); }

void GameFixture::SetUp()
{
    auto d = std::make_unique<ScriptedDialogs>();
    // The plain pointer is taken before the move, which leaves `d` empty; it lets a test reach the
    // dialogs that are now handed over.
    dialogs = d.get();
    platform::setDialogs(std::move(d));
    dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir->isValid());
    const QDir source(defaultDataDir());
    for (const QString& name : source.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(source.filePath(name), dir->filePath(name))) << name.toStdString();
    previousDir = QDir::currentPath();
    QDir::setCurrent(dir->path());
}

void GameFixture::TearDown()
{
    // Windows go in the reverse of their creation order. Deleting null does nothing, so a test
    // that never called startGame ends here as well.
    delete N_FrmSystem1;
    N_FrmSystem1 = nullptr;
    delete N_FrmDebug1;
    N_FrmDebug1 = nullptr;
    delete N_FrmMain1;
    N_FrmMain1 = nullptr;
    game = nullptr;
    QDir::setCurrent(previousDir);
    platform::setDialogs(platform::makeQtDialogs());
    // What one test chose (a size, the sound off) is not the next one's start.
    platform::installPlayerSettings(std::make_unique<platform::Settings>());
}

void GameFixture::startGame()
{
    // The save reader is in place before FormCreate runs.
    TN_FrmMain1::readSave = readSaveData;
    N_FrmMain1 = game = new TN_FrmMain1;
    platform::guard([this] { game->FormCreate(); });
    N_FrmDebug1 = new TN_FrmDebug1;
    N_FrmSystem1 = new TN_FrmSystem1;
    platform::guard([] { N_FrmSystem1->FormCreate(); });
    platform::guard([this] { game->FormShow(); });
}

QString GameFixture::dataPath(const QString& name) const { return dir->filePath(name); }

bool GameFixture::writeEnded() const
{
    // Its progress box gives the keys back to a shown window once the window
    // system has made the window active again.
    return QTest::qWaitFor([this] { return !game->writingPictureSet(); }, 60000)
        && QTest::qWaitFor([this] { return !game->isVisible() || game->isActiveWindow(); }, 5000);
}
