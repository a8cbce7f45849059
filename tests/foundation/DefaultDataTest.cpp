#include "platform/core/AppError.h"
#include "platform/core/DefaultData.h"
#include "platform/core/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << path.toStdString();
}

} // namespace

// A data file is read from the player's directory when the player or the game
// wrote it there, else from the installed defaults; nothing outside the
// player's directory is redirected, and a name that is nowhere stays as named.
TEST(DefaultData, ThePlayersFileElseTheInstalledDefault)
{
    QTemporaryDir player, defaults, elsewhere;
    write(player.filePath("001.bmp"), "player's");
    write(defaults.filePath("001.bmp"), "shipped");
    write(defaults.filePath("Help1.html"), "shipped help");
    write(defaults.filePath("Other.bmp"), "shipped");
    ASSERT_EQ(::mkfifo(QFile::encodeName(player.filePath("SeveData.wqr")).constData(), 0600), 0);
    write(defaults.filePath("SeveData.wqr"), "0\r\n");

    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(player.path()));
    platform::setDataDirectories(player.path(), defaults.path());
    const struct {
        QString path;
        QString read;
    } cases[] = {
        {player.filePath("001.bmp"), player.filePath("001.bmp")},
        {"001.bmp", "001.bmp"},
        {player.filePath("Help1.html"), defaults.filePath("Help1.html")},
        {"Help1.html", defaults.filePath("Help1.html")},
        {player.filePath("Missing.bmp"), player.filePath("Missing.bmp")},
        {elsewhere.filePath("Other.bmp"), elsewhere.filePath("Other.bmp")},
        {player.filePath("SeveData.wqr"), player.filePath("SeveData.wqr")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::readablePath(c.path), c.read) << c.path.toStdString();
    EXPECT_EQ(platform::readRegularFile("Help1.html", 100), QByteArray("shipped help"));
    // The player's FIFO is refused as ever, not passed over for the default.
    EXPECT_THROW(platform::openRegularFile("SeveData.wqr"), platform::AppError);

    platform::setDataDirectories(player.path(), QString());
    EXPECT_EQ(platform::readablePath("Help1.html"), QStringLiteral("Help1.html"));
    QDir::setCurrent(cwd);
}

// In English a file with words is read from the "en" subfolder before the
// file as named; whatever the player put in the data directory comes before
// the defaults. Japanese never looks in "en".
TEST(DefaultData, TheLanguagesVersionFirst)
{
    using platform::Language;
    const struct {
        const char* name;
        Language language;
        QSet<QString> present;
        QString read;
    } cases[] = {
        {"English, only the named file", Language::English, {"/p/Window3.jpg", "/d/Window3.jpg"}, "/p/Window3.jpg"},
        {"English, in the defaults", Language::English, {"/d/Window3.jpg", "/d/en/Window3.jpg"}, "/d/en/Window3.jpg"},
        {"English, the player's", Language::English, {"/p/en/Window3.jpg", "/d/en/Window3.jpg"}, "/p/en/Window3.jpg"},
        {"English, the player's named file over the defaults", Language::English,
         {"/p/Window3.jpg", "/d/en/Window3.jpg", "/d/Window3.jpg"}, "/p/Window3.jpg"},
        {"English, the player's English over the player's named file", Language::English,
         {"/p/Window3.jpg", "/p/en/Window3.jpg", "/d/en/Window3.jpg"}, "/p/en/Window3.jpg"},
        {"English, nowhere", Language::English, {}, "/p/Window3.jpg"},
        {"Japanese, the player's", Language::Japanese, {"/p/Window3.jpg", "/p/en/Window3.jpg"}, "/p/Window3.jpg"},
        {"Japanese, the default", Language::Japanese, {"/d/Window3.jpg", "/p/en/Window3.jpg"}, "/d/Window3.jpg"},
        {"Japanese, nowhere", Language::Japanese, {"/p/en/Window3.jpg"}, "/p/Window3.jpg"},
    };
    for (const auto& c : cases) {
        const auto exists = [&](const QString& path) { return c.present.contains(path); };
        EXPECT_EQ(platform::chooseDataFile("Window3.jpg", c.language, "/p", "/d", exists), c.read) << c.name;
    }
    const auto onlyEnglish = [](const QString& path) { return path == QStringLiteral("/p/en/Help1.html"); };
    EXPECT_EQ(platform::chooseDataFile("Help1.html", Language::English, "/p", QString(), onlyEnglish),
              QStringLiteral("/p/en/Help1.html"));
}

// The game reads real files that way, with or without installed defaults: a
// player's own worded picture shows in English too.
TEST(DefaultData, EnglishReadsTheEnglishFile)
{
    QTemporaryDir player, defaults;
    ASSERT_TRUE(QDir(player.path()).mkdir("en") && QDir(defaults.path()).mkdir("en"));
    write(player.filePath("Window2.jpg"), "the player's");
    write(defaults.filePath("en/Window2.jpg"), "english default");
    write(defaults.filePath("en/Window4.jpg"), "english default");
    write(defaults.filePath("Window4.jpg"), "japanese default");
    write(player.filePath("Window3.jpg"), "japanese");
    write(player.filePath("en/Window3.jpg"), "english");

    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(player.path()));
    platform::setLanguage(platform::Language::English);
    platform::setDataDirectories(player.path(), defaults.path());
    EXPECT_EQ(platform::readRegularFile("Window2.jpg", 100), QByteArray("the player's"));
    EXPECT_EQ(platform::readRegularFile("Window3.jpg", 100), QByteArray("english"));
    EXPECT_EQ(platform::readRegularFile("Window4.jpg", 100), QByteArray("english default"));
    platform::setDataDirectories(player.path(), QString());
    EXPECT_EQ(platform::readRegularFile("Window2.jpg", 100), QByteArray("the player's"));
    EXPECT_EQ(platform::readRegularFile(player.filePath("Window3.jpg"), 100), QByteArray("english"));
    platform::setLanguage(platform::Language::Japanese);
    EXPECT_EQ(platform::readRegularFile("Window3.jpg", 100), QByteArray("japanese"));
    QDir::setCurrent(cwd);
}
