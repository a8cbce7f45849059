// Two runs of the generator write the same bytes in both languages, and the
// same as the build's data directory.

#include "AssetFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>

namespace {

// The program gets two folders to fill, data and res under dir. One that can't start, runs past
// two minutes, crashes or returns a code other than 0 gives false.
bool generate(const QString& dir)
{
    QProcess gen;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Set over the inherited environment, so the generator draws without a display whatever
    // platform the session asks for.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    gen.setProcessEnvironment(env);
    gen.start(QStringLiteral(TAVRELON_TEST_ASSETGEN), {dir + QStringLiteral("/data"), dir + QStringLiteral("/res")});
    return gen.waitForFinished(120000) && gen.exitStatus() == QProcess::NormalExit && gen.exitCode() == 0;
}

// Every file under the directory, by its path from there, sorted.
QStringList files(const QDir& dir)
{
    QStringList names;
    for (QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        names << dir.relativeFilePath(it.next());
    // QDirIterator promises no order, so the names are sorted before two lists are compared.
    names.sort();
    return names;
}

// A file that won't open reads as empty, the same as an empty file, so the caller also checks that
// the bytes are not empty: two unreadable files would compare equal.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Generator, WritesIdenticalBytesEveryRun)
{
    QTemporaryDir first, second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    ASSERT_TRUE(generate(first.path()));
    ASSERT_TRUE(generate(second.path()));
    for (const auto& [sub, english] : {std::pair{"data", "en/Window3.jpg"}, std::pair{"res", "en/splash.jpg"}}) {
        const QDir a(first.filePath(QString::fromLatin1(sub)));
        const QStringList names = files(a);
        EXPECT_EQ(names, files(QDir(second.filePath(QString::fromLatin1(sub)))));
        EXPECT_TRUE(names.contains(QLatin1String(english))) << "no English files in " << sub;
        for (const QString& name : names) {
            const QByteArray bytes = contents(a.filePath(name));
            EXPECT_FALSE(bytes.isEmpty()) << name.toStdString();
            EXPECT_EQ(bytes, contents(second.filePath(QString::fromLatin1(sub) + QLatin1Char('/') + name))) << name.toStdString();
            // Only the data half has a build copy that readData() can reach; res is compared
            // between the two runs alone.
            if (QLatin1String(sub) == QLatin1String("data")) {
                EXPECT_EQ(bytes, readData(name)) << name.toStdString() << " differs from the build's copy";
            }
        }
    }
}

// Without folders to write to, the program must end by itself, return non-zero and print its usage
// on standard error.
TEST(Generator, FailsClearlyWithoutArguments)
{
    QProcess gen;
    gen.start(QStringLiteral(TAVRELON_TEST_ASSETGEN), {});
    ASSERT_TRUE(gen.waitForFinished(30000));
    EXPECT_NE(gen.exitCode(), 0);
    EXPECT_TRUE(gen.readAllStandardError().contains("usage"));
}
