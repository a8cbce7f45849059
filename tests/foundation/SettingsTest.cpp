#include "platform/system/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("tavrelon/settings.ini"));
    QDir().mkpath(dir.filePath(QStringLiteral("tavrelon")));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

TEST(Settings, KeepsWhatWasSetForTheNextStart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tavrelon/settings.ini"));
    {
        platform::Settings s(path);
        s.set(QStringLiteral("display/zoom"), 4);
        s.set({{QStringLiteral("sound/music"), false}, {QStringLiteral("picker/folder"), QStringLiteral("/tmp/a, b;c")}});
    }
    platform::Settings again(path);
    EXPECT_EQ(again.number(QStringLiteral("display/zoom"), 2, 2, 8), 4);
    EXPECT_FALSE(again.flag(QStringLiteral("sound/music"), true));
    EXPECT_EQ(again.text(QStringLiteral("picker/folder")), QStringLiteral("/tmp/a, b;c"));
    // No temporary or lock file left beside it.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("tavrelon"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("settings.ini")});
}

TEST(Settings, MissingFileGivesTheDefaultsSilently)
{
    QTemporaryDir dir;
    testing::internal::CaptureStderr();
    platform::Settings s(dir.filePath(QStringLiteral("tavrelon/settings.ini")));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(s.number(QStringLiteral("display/zoom"), 2, 2, 8), 2);
    EXPECT_TRUE(s.flag(QStringLiteral("sound/music"), true));
}

struct BrokenCase {
    const char* name;
    QByteArray bytes;
    const char* notice; // part of the one line told, or "" for none
};

class BrokenSettings : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSettings, GiveTheDefaultsWithOneLine)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, GetParam().bytes);
    testing::internal::CaptureStderr();
    platform::Settings s(path);
    const std::string told = testing::internal::GetCapturedStderr();
    if (*GetParam().notice) {
        EXPECT_NE(told.find(GetParam().notice), std::string::npos) << told;
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    } else {
        EXPECT_EQ(told, "");
    }
    EXPECT_EQ(s.number(QStringLiteral("display/zoom"), 2, 2, 8), 2);
    EXPECT_TRUE(s.flag(QStringLiteral("sound/music"), true));
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenSettings,
    testing::Values(BrokenCase{"Binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "damaged"},
                    BrokenCase{"NotUtf8", QByteArray("[display]\nzoom=\xff\xfe\n"), "damaged"},
                    // Values out of range or of the wrong kind are only passed over.
                    BrokenCase{"OutOfRange", QByteArray("[display]\nzoom=900\n[sound]\nmusic=maybe\n"), ""},
                    BrokenCase{"Empty", QByteArray(), ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Settings, UnreadableFileGivesTheDefaultsWithOneLine)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "[display]\nzoom=4\n");
    // Root reads any file: a folder in the file's place cannot be read by anyone.
    if (geteuid() == 0) {
        QFile::remove(path);
        QDir().mkpath(path);
    } else {
        chmod(path.toLocal8Bit().constData(), 0);
    }
    testing::internal::CaptureStderr();
    platform::Settings s(path);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("cannot read"), std::string::npos) << told;
    EXPECT_EQ(s.number(QStringLiteral("display/zoom"), 2, 2, 8), 2);
}

TEST(Settings, ReadOnlyFileIsReadAndLeftAsItIs)
{
    QTemporaryDir dir;
    const QByteArray bytes = "[display]\nzoom=4\n";
    const QString path = writeFile(dir, bytes);
    chmod(path.toLocal8Bit().constData(), 0444);
    platform::Settings s(path);
    EXPECT_EQ(s.number(QStringLiteral("display/zoom"), 2, 2, 8), 4);
    testing::internal::CaptureStderr();
    s.set(QStringLiteral("display/zoom"), 6);
    s.set(QStringLiteral("display/zoom"), 8);
    const std::string told = testing::internal::GetCapturedStderr();
    // Told once, the game goes on with the new choice.
    EXPECT_NE(told.find("cannot write"), std::string::npos) << told;
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_EQ(s.number(QStringLiteral("display/zoom"), 2, 2, 8), 8);
    EXPECT_EQ(readFile(path), bytes);
}

TEST(Settings, FileInTheFoldersPlaceIsToldOnWriting)
{
    QTemporaryDir dir;
    writeFile(dir, "");
    platform::Settings s(dir.filePath(QStringLiteral("tavrelon/settings.ini/settings.ini")));
    testing::internal::CaptureStderr();
    s.set(QStringLiteral("display/zoom"), 6);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("cannot write"), std::string::npos) << told;
    EXPECT_EQ(s.number(QStringLiteral("display/zoom"), 2, 2, 8), 6);
}

TEST(Settings, ReadOnlyFolderIsToldOnWriting)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into every folder";
    QTemporaryDir dir;
    const QString path = writeFile(dir, "[display]\nzoom=4\n");
    chmod(dir.filePath(QStringLiteral("tavrelon")).toLocal8Bit().constData(), 0555);
    platform::Settings s(path);
    testing::internal::CaptureStderr();
    s.set(QStringLiteral("display/zoom"), 6);
    const std::string told = testing::internal::GetCapturedStderr();
    chmod(dir.filePath(QStringLiteral("tavrelon")).toLocal8Bit().constData(), 0755);
    EXPECT_NE(told.find("cannot write"), std::string::npos) << told;
    EXPECT_EQ(readFile(path), QByteArray("[display]\nzoom=4\n"));
}
