#include "platform/core/RegularFile.h"

#include "tests/support/ErrorMessage.h"
#include "tests/support/FifoWatchdog.h"
#include "tests/support/MemoryLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace {

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

} // namespace

// Each way in refuses what is no regular file by name, and never waits on it.
TEST(RegularFile, NoRegularFileIsRefusedByName)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_TRUE(makeFifo(fifo));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    // /dev/null opens at once and reads as empty, so it can be refused only for its type.
    const QString refused[] = {fifo, dir.filePath(QStringLiteral("folder")), QStringLiteral("/dev/null")};
    const std::pair<const char*, std::function<void(const QString&)>> ways[] = {
        {"open", [](const QString& p) { platform::openRegularFile(p); }},
        {"read", [](const QString& p) { platform::readRegularFile(p, 1024); }},
        {"check", [](const QString& p) { platform::refuseNonRegularFile(p); }},
    };
    for (const auto& [way, call] : ways)
        for (const QString& path : refused) {
            QString message;
            // One call answers both questions: whether it came back without waiting on the pipe,
            // and which message it gave.
            EXPECT_TRUE(returnsWithoutWaitingOn(fifo, [&] { message = messageOf([&] { call(path); }); })) << way;
            EXPECT_TRUE(message.contains(path)) << way << ": " << message.toStdString();
        }
    // Only the check lets a missing file pass.
    const QString missing = dir.filePath(QStringLiteral("missing"));
    EXPECT_TRUE(messageOf([&] { platform::openRegularFile(missing); }).contains(missing));
    EXPECT_TRUE(messageOf([&] { platform::refuseNonRegularFile(missing); }).isEmpty());
}

TEST(RegularFile, WholeReadStopsAtItsCap)
{
    QTemporaryDir dir;
    const QString fits = writeFile(dir, QStringLiteral("fits"), QByteArray(1000, 'a'));
    EXPECT_EQ(platform::readRegularFile(fits, 1000), QByteArray(1000, 'a'));
    const QString over = writeFile(dir, QStringLiteral("over"), QByteArray(1001, 'a'));
    // The cap itself is still allowed: 1000 bytes pass with a cap of 1000, 1001 do not.
    EXPECT_TRUE(messageOf([&] { platform::readRegularFile(over, 1000); }).contains(over));

    // A gigabyte that is mostly a hole is refused before it is read.
    const QString huge = writeFile(dir, QStringLiteral("huge"), "x");
    ASSERT_TRUE(QFile::resize(huge, 1LL << 30));
    MemoryLimit limit(256 << 20);
    EXPECT_TRUE(messageOf([&] { platform::readRegularFile(huge, 1 << 20); }).contains(huge));
    // Opening has no cap, so the same file can still be read in parts. The length 4 is given
    // because the expected bytes contain zeros.
    EXPECT_EQ(platform::openRegularFile(huge).read(4), QByteArray("x\0\0\0", 4));
}

TEST(RegularFile, ReadsGoOnFromWhereTheLastEndedAndAStreamTakesOver)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("text"), "abcdef");
    platform::RegularFile file = platform::openRegularFile(path);
    EXPECT_EQ(file.size(), 6);
    EXPECT_EQ(file.read(2), QByteArray("ab"));
    // The stream goes on at the third byte, so 4 of the 8 bytes asked for arrive. From here the
    // caller closes the file, with fclose().
    std::FILE* stream = file.intoStream();
    char rest[8] = {};
    EXPECT_EQ(std::fread(rest, 1, sizeof rest, stream), 4u);
    EXPECT_STREQ(rest, "cdef");
    std::fclose(stream);
}
