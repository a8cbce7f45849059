// Two runs of the generator write the same bytes, and the same as the build's data directory.

#include "AssetFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

bool generate(const QString& dir)
{
    QProcess gen;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the generator run with no display server; the rest of the
    // environment is inherited.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    gen.setProcessEnvironment(env);
    gen.start(QStringLiteral(TAVRELON_TEST_ASSETGEN), {dir + QStringLiteral("/data"), dir + QStringLiteral("/res")});
    // A timeout or a failed start makes waitForFinished false. The exit status is tested before
    // the exit code because the code means nothing after a crash.
    return gen.waitForFinished(120000) && gen.exitStatus() == QProcess::NormalExit && gen.exitCode() == 0;
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    // An unreadable file gives the same empty array as an empty one, so the caller must reject
    // empty bytes before comparing, or two failed reads would count as equal.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Generator, WritesIdenticalBytesEveryRun)
{
    QTemporaryDir first, second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    ASSERT_TRUE(generate(first.path()));
    ASSERT_TRUE(generate(second.path()));
    for (const char* sub : {"data", "res"}) {
        const QDir a(first.filePath(QString::fromLatin1(sub)));
        const QStringList names = a.entryList(QDir::Files, QDir::Name);
        EXPECT_EQ(names, QDir(second.filePath(QString::fromLatin1(sub))).entryList(QDir::Files, QDir::Name));
        // With no files the loop below would run zero times and the test would pass without
        // comparing anything.
        EXPECT_FALSE(names.isEmpty());
        for (const QString& name : names) {
            const QByteArray bytes = contents(a.filePath(name));
            EXPECT_FALSE(bytes.isEmpty()) << name.toStdString();
            EXPECT_EQ(bytes, contents(second.filePath(QString::fromLatin1(sub) + QLatin1Char('/') + name))) << name.toStdString();
            // Only data has a build copy to compare with, since readData looks in that directory
            // alone.
            if (QLatin1String(sub) == QLatin1String("data")) {
                EXPECT_EQ(bytes, readData(name)) << name.toStdString() << " differs from the build's copy";
            }
        }
    }
}

TEST(Generator, FailsClearlyWithoutArguments)
{
    QProcess gen;
    gen.start(QStringLiteral(TAVRELON_TEST_ASSETGEN), {});
    ASSERT_TRUE(gen.waitForFinished(30000));
    EXPECT_NE(gen.exitCode(), 0);
    EXPECT_TRUE(gen.readAllStandardError().contains("usage"));
}
