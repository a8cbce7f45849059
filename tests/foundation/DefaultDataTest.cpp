#include "platform/core/AppError.h"
#include "platform/core/DefaultData.h"
#include "platform/core/RegularFile.h"

#include <QDir>
#include <QFile>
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
