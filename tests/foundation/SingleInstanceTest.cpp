#include "platform/system/SingleInstance.h"

#include "platform/core/DefaultData.h"
#include "platform/core/RegularFile.h"
#include "platform/core/WorkingDirectory.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

// One game per data directory: a lock left by a game that was killed does not
// keep the next one out; a second start on a held directory reaches the
// first; another directory is free.
TEST(SingleInstance, OneGameADirectoryAndAKilledGamesLockIsTakenOver)
{
    QTemporaryDir dir, other;
    // A game's lock, as Qt writes it, whose process has ended.
    const QString lock = dir.filePath("TavrelonKDQ.lock");
    QByteArray content;
    {
        QLockFile held(lock);
        ASSERT_TRUE(held.tryLock(0));
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        content = file.readAll();
    }
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForStarted(5000));
    const qint64 pid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished(5000));
    {
        QFile stale(lock);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write(QByteArray::number(pid) + content.mid(content.indexOf('\n')));
    }

    platform::SingleInstance first(dir.path());
    ASSERT_TRUE(first.first()) << "a dead game's lock kept the directory";
    int asked = 0;
    first.onComeForward([&asked] { ++asked; });

    platform::SingleInstance second(dir.path());
    EXPECT_FALSE(second.first());
    EXPECT_TRUE(second.askFirstToComeForward());
    QElapsedTimer guard;  // against a hang only
    guard.start();
    while (asked == 0 && guard.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(asked, 1);

    EXPECT_TRUE(platform::SingleInstance(other.path()).first());
}

namespace {

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value) : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// A second start on `dir` reaches the first game there.
int timesAsked(const QString& dir, platform::SingleInstance& first)
{
    int asked = 0;
    EXPECT_EQ(first.onComeForward([&asked] { ++asked; }), QString());
    platform::SingleInstance second(dir);
    EXPECT_FALSE(second.first());
    EXPECT_TRUE(second.askFirstToComeForward());
    QElapsedTimer guard; // against a hang only
    guard.start();
    while (asked == 0 && guard.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return asked;
}

} // namespace

// The name the socket once had, in the shared temporary folder, can be taken
// by anyone first: a second start no longer talks to what listens there, but
// to the game, in the session's own folder.
TEST(SingleInstance, ASocketAtThePredictableNameIsNotTheGame)
{
    QTemporaryDir dir, runtime;
    ScopedEnv session("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString squatted = QStringLiteral("tavrelon-") +
                             QString::fromLatin1(QCryptographicHash::hash(QFile::encodeName(QDir(dir.path()).canonicalPath()),
                                                                          QCryptographicHash::Sha256)
                                                     .toHex()
                                                     .left(32));
    QLocalServer squatter;
    QLocalServer::removeServer(squatted);
    ASSERT_TRUE(squatter.listen(squatted)) << squatter.errorString().toStdString();
    int squatterCalls = 0;
    QObject::connect(&squatter, &QLocalServer::newConnection, [&squatterCalls] { ++squatterCalls; });

    ASSERT_EQ(platform::SingleInstance::socketFolders(false).value(0), runtime.path());
    platform::SingleInstance first(dir.path());
    ASSERT_TRUE(first.first());
    EXPECT_EQ(timesAsked(dir.path(), first), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(squatterCalls, 0);
    EXPECT_FALSE(squatter.hasPendingConnections());
    EXPECT_EQ(QDir(runtime.path()).entryList(QDir::System).filter("tavrelon-").size(), 1);
}

// Only a folder no one else can enter holds the socket; where the session's
// one cannot (a name too long for a socket), the player's private folder in
// the temporary folder does; where neither can, the game says why.
TEST(SingleInstance, AFailedListenFallsBackOrIsReported)
{
    QTemporaryDir dir, open, temp;
    ASSERT_TRUE(QFile::setPermissions(open.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                       QFile::ReadOther | QFile::ExeOther));
    {
        ScopedEnv session("XDG_RUNTIME_DIR", QFile::encodeName(open.path()));
        ScopedEnv tmp("TMPDIR", QFile::encodeName(temp.path()));
        EXPECT_EQ(platform::SingleInstance::socketFolders(false), QStringList());
        EXPECT_EQ(platform::SingleInstance::socketFolders(true),
                  QStringList{temp.filePath(QStringLiteral("tavrelon-%1").arg(::geteuid()))});
    }
    QTemporaryDir runtime;
    QString deep = runtime.path();
    while (deep.size() < 120)
        deep += QStringLiteral("/folder");
    ASSERT_TRUE(QDir().mkpath(deep));
    ASSERT_TRUE(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    for (QString part = deep; part != runtime.path(); part = QFileInfo(part).path())
        ASSERT_TRUE(QFile::setPermissions(part, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ScopedEnv session("XDG_RUNTIME_DIR", QFile::encodeName(deep));
    {
        ScopedEnv tmp("TMPDIR", QFile::encodeName(temp.path()));
        platform::SingleInstance first(dir.path());
        ASSERT_TRUE(first.first());
        EXPECT_EQ(timesAsked(dir.path(), first), 1);
    }
    // A plain file where the private folder would be: no folder is private.
    QTemporaryDir crowded;
    {
        QFile file(crowded.filePath(QStringLiteral("tavrelon-%1").arg(::geteuid())));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ScopedEnv tmp("TMPDIR", QFile::encodeName(crowded.path()));
    platform::SingleInstance first(dir.path());
    ASSERT_TRUE(first.first());
    const QString why = first.onComeForward([] {});
    EXPECT_TRUE(why.contains(deep)) << why.toStdString();
}

// A lock written by a game on another machine of a shared home: this machine
// cannot tell whether it still runs, so the start names the machine, the
// process and the file instead of waiting on it.
TEST(SingleInstance, ALockFromAnotherMachineNamesItsHolder)
{
    QTemporaryDir dir;
    const QString lock = dir.filePath("TavrelonKDQ.lock");
    {
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("4242\ntavrelon\nanother-machine.example\n");
    }
    platform::SingleInstance second(dir.path());
    EXPECT_FALSE(second.first());
    EXPECT_EQ(second.holder().host, QStringLiteral("another-machine.example"));
    EXPECT_EQ(second.holder().pid, 4242);
    EXPECT_EQ(second.lockFile(), QDir(QDir(dir.path()).canonicalPath()).filePath("TavrelonKDQ.lock"));
    EXPECT_TRUE(QFile::exists(lock));

    // A lock of this machine's is not another's.
    QTemporaryDir local;
    platform::SingleInstance first(local.path());
    ASSERT_TRUE(first.first());
    platform::SingleInstance later(local.path());
    EXPECT_FALSE(later.first());
    EXPECT_EQ(later.holder().host, QString());
}

// A data directory whose name is not text in any encoding Qt reads still
// gets its lock, reaches its game, and reads its defaults.
TEST(SingleInstance, ADirectoryNamedInAnyBytesWorks)
{
    QTemporaryDir parent, defaults;
    const QByteArray raw = QFile::encodeName(parent.path()) + "/d\xff\xfe-\xe9t\xe9";
    ASSERT_EQ(::mkdir(raw.constData(), 0700), 0);
    {
        QFile help(defaults.filePath("Help1.html"));
        ASSERT_TRUE(help.open(QIODevice::WriteOnly) && help.write("shipped help") == 12);
    }
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(::chdir(raw.constData()), 0);
    const QString dataDir = platform::workingDirectory();
    {
        platform::SingleInstance first(dataDir);
        EXPECT_TRUE(first.first());
        EXPECT_EQ(::access((raw + "/TavrelonKDQ.lock").constData(), F_OK), 0) << "no lock in the directory";
        EXPECT_EQ(timesAsked(dataDir, first), 1);

        platform::setDataDirectories(dataDir, defaults.path());
        EXPECT_EQ(platform::readRegularFile(QStringLiteral("Help1.html"), 100), QByteArray("shipped help"));
        EXPECT_EQ(platform::readRegularFile(dataDir + QStringLiteral("/Help1.html"), 100), QByteArray("shipped help"));
        {
            QFile own(dataDir + QStringLiteral("/Help1.html"));
            ASSERT_TRUE(own.open(QIODevice::WriteOnly) && own.write("own help") == 8);
        }
        EXPECT_EQ(::access((raw + "/Help1.html").constData(), F_OK), 0);
        EXPECT_EQ(platform::readRegularFile(dataDir + QStringLiteral("/Help1.html"), 100), QByteArray("own help"));
        platform::setDataDirectories(dataDir, QString());
    }
    ASSERT_EQ(::chdir(previous), 0);
    EXPECT_NE(::access((raw + "/TavrelonKDQ.lock").constData(), F_OK), 0) << "the lock outlived its game";
    ::unlink((raw + "/Help1.html").constData());
    ::rmdir(raw.constData());
}
