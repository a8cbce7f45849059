#include "app/SaveFile.h"

#include "platform/core/AppError.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/GameFixture.h"
#include "tests/support/FifoWatchdog.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/MemoryLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString writeText(const QTemporaryDir& dir, const QByteArray& text)
{
    const QString path = dir.filePath(QStringLiteral("SeveData.wqr"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}

// The file is opened without the Text flag, so CR and LF arrive as written and the tests can
// compare exact bytes.
QByteArray readText(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

struct ReadCase {
    const char* name;
    QByteArray text;
    SaveData expected;
};

} // namespace

// The save file the game ships with.
TEST(SaveFile, HoldsSixZeroLines)
{
    EXPECT_EQ(readText(QDir(defaultDataDir()).filePath(QStringLiteral("SeveData.wqr"))), QByteArray("0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"));
}

TEST(SaveFile, ReadsTolerantly)
{
    // Reading keeps numbers as they stand, so 5, -1 and a negative score come back unchanged. In
    // the last case LF, CR and CR LF each end one line, which gives 7 and five zeros, the sixth
    // line needing no end.
    const ReadCase cases[] = {
        {"all zero", "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n", {0, 0, {0, 0, 0, 0}}},
        {"stage 2 option", "0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n", {0, 0, {0, 1, 0, 0}}},
        {"seventh line ignored", "120\r\n1\r\n0\r\n0\r\n0\r\n1\r\nextra\r\n", {120, 1, {0, 0, 0, 1}}},
        {"full screen 2", "5\r\n2\r\n0\r\n0\r\n0\r\n0\r\n", {5, 2, {0, 0, 0, 0}}},
        {"options 5 and -1", "0\r\n0\r\n5\r\n-1\r\n0\r\n0\r\n", {0, 0, {5, -1, 0, 0}}},
        {"negative high score", "-40\r\n0\r\n0\r\n0\r\n0\r\n0\r\n", {-40, 0, {0, 0, 0, 0}}},
        {"LF and CR ends, last unended", "7\n0\r0\r\n0\n0\r0", {7, 0, {0, 0, 0, 0}}},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const SaveData d = readSaveData(writeText(dir, c.text));
        EXPECT_EQ(d.highScore, c.expected.highScore) << c.name;
        EXPECT_EQ(d.fullScreen, c.expected.fullScreen) << c.name;
        EXPECT_EQ(d.options, c.expected.options) << c.name;
    }
}

TEST(SaveFile, RejectsBrokenFilesNamingThem)
{
    // 99999999999 does not fit in a 32-bit int. The blank line case does have six lines, so it is
    // the empty one that is refused and not the count.
    const std::pair<const char*, QByteArray> cases[] = {
        {"short", "0\r\n0\r\n0\r\n"},
        {"empty", ""},
        {"not a number", "0\r\nabc\r\n0\r\n0\r\n0\r\n0\r\n"},
        {"too large", "99999999999\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"},
        {"blank line", "0\r\n\r\n0\r\n0\r\n0\r\n0\r\n"},
    };
    for (const auto& [name, text] : cases) {
        QTemporaryDir dir;
        const QString path = writeText(dir, text);
        try {
            readSaveData(path);
            ADD_FAILURE() << name << " was accepted";
        } catch (const platform::AppError& e) {
            EXPECT_TRUE(e.message().contains(path)) << name;
        }
    }
    QTemporaryDir dir;
    // A new folder without a save file: reading does not fall back to defaults but fails as for a
    // broken file.
    EXPECT_THROW(readSaveData(dir.filePath(QStringLiteral("SeveData.wqr"))), platform::AppError);
}

TEST(SaveFile, NoRegularFileIsRefusedWithoutWaitingOnIt)
{
    QTemporaryDir dir;
    // Opening a pipe for reading normally waits until somebody writes to it, which would hang the
    // game at its start.
    const QString fifo = dir.filePath(QStringLiteral("SeveData.wqr"));
    ASSERT_TRUE(makeFifo(fifo));
    QString message;
    EXPECT_TRUE(returnsWithoutWaitingOn(fifo, [&] { message = messageOf([&] { readSaveData(fifo); }); }));
    EXPECT_TRUE(message.contains(fifo)) << message.toStdString();

    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    EXPECT_TRUE(messageOf([&] { readSaveData(folder); }).contains(folder));
}

// Only the start of a long file is read: six good lines there are enough, and
// lines that do not fit there are refused whatever follows.
TEST(SaveFile, LongFileIsReadFromItsStartOnly)
{
    const QByteArray six = "120\r\n1\r\n0\r\n0\r\n0\r\n1\r\n";
    // These five lines take 17 bytes, and the part read is 4096. In the third case 17 + 4076
    // spaces + 3 makes exactly 4096, so the sixth line ends inside. In the fourth, 4078 spaces put
    // the 1 on the last byte read and its line end after it; the number might go on, so the file
    // is refused.
    const QByteArray five = "120\r\n1\r\n0\r\n0\r\n0\r\n";
    const struct {
        const char* name;
        QByteArray start;
        qint64 size;  // grown with a hole of zero bytes
        bool accepted;
    } cases[] = {
        {"six lines, then a gigabyte", six, 1LL << 30, true},
        {"no line end at all in a gigabyte", "", 1LL << 30, false},
        {"sixth line ended just in the part read", five + QByteArray(4096 - five.size() - 3, ' ') + "1\r\n", 8192, true},
        {"sixth line ended just past the part read", five + QByteArray(4096 - five.size() - 1, ' ') + "1\r\n", 8192, false},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = writeText(dir, c.start);
        ASSERT_TRUE(QFile::resize(path, c.size)) << c.name;
        // Reading the whole file would need a gigabyte or more.
        MemoryLimit limit(256 << 20);
        try {
            const SaveData d = readSaveData(path);
            EXPECT_TRUE(c.accepted) << c.name << " was accepted";
            EXPECT_EQ(d.highScore, 120) << c.name;
            EXPECT_EQ(d.options[3], c.accepted ? 1 : 0) << c.name;
        } catch (const platform::AppError& e) {
            EXPECT_FALSE(c.accepted) << c.name << ": " << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(path)) << c.name;
        } catch (const std::exception& e) {
            // Running into the memory limit would throw std::bad_alloc, which is caught here and
            // reported with the name of the case.
            ADD_FAILURE() << c.name << ": " << e.what();
        }
    }
}

TEST(SaveFile, WritesSixCrLfLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SeveData.wqr"));
    writeSaveData(path, {0, 0, {0, 1, 0, 0}});
    EXPECT_EQ(readText(path), QByteArray("0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n"));
    // Six lines of one digit, CR and LF: 6 * 3 = 18 bytes.
    EXPECT_EQ(readText(path).size(), 18);

    // Options are written as 0 or 1, so 5 and -1 both become 1, while the score and the full
    // screen value are written as they are.
    writeSaveData(path, {-3, 2, {5, -1, 0, 1}});
    EXPECT_EQ(readText(path), QByteArray("-3\r\n2\r\n1\r\n1\r\n0\r\n1\r\n"));
}

TEST(SaveFile, FailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QByteArray old = "10\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";
    const QString path = writeText(dir, old);
    {
        FileSizeLimit full(4);
        EXPECT_THROW(writeSaveData(path, {123456, 0, {1, 1, 1, 1}}), platform::AppError);
    }
    EXPECT_EQ(readText(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("SeveData.wqr")});
}

TEST(SaveFile, ReadOnlyFileIsRefusedAndKept)
{
    QTemporaryDir dir;
    const QByteArray old = "10\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";
    const QString path = writeText(dir, old);
    for (const QFile::Permissions readOnly : {QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther,
                                              QFile::ReadOwner | QFile::WriteGroup | QFile::WriteOther}) {
        ASSERT_TRUE(QFile::setPermissions(path, readOnly));
        try {
            writeSaveData(path, {123456, 0, {1, 1, 1, 1}});
            ADD_FAILURE() << "a read-only save file was replaced";
        } catch (const platform::AppError& e) {
            EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
        }
        EXPECT_EQ(readText(path), old);
        EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), readOnly);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("SeveData.wqr")});
}

TEST(SaveFile, SymbolicLinkIsWrittenThroughToItsFile)
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real.wqr"));
    const QString link = dir.filePath(QStringLiteral("SeveData.wqr"));
    // writeText() always uses the save file's name, so the file is renamed first and the link then
    // takes the free name.
    writeText(dir, "10\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    ASSERT_TRUE(QFile::rename(link, real));
    ASSERT_TRUE(QFile::link(real, link));
    writeSaveData(link, {77, 1, {0, 1, 0, 1}});
    // Replacing the file under the link's own name would turn the link into a plain file and leave
    // real.wqr with the old values.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readText(real), QByteArray("77\r\n1\r\n0\r\n1\r\n0\r\n1\r\n"));
}
