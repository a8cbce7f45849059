#include "platform/system/SingleInstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
