#include "platform/core/DefaultData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace platform {
namespace {

struct Directories {
    QString player;
    QString defaults;
    // The player's directory itself, by device and inode: its name need be
    // neither canonical nor text.
    dev_t device = 0;
    ino_t inode = 0;
    bool known = false;
};

Directories& directories()
{
    static Directories d;
    return d;
}

bool isPlayersDirectory(const QString& directory)
{
    const Directories& d = directories();
    struct stat st {};
    return d.known && ::stat(QFile::encodeName(directory).constData(), &st) == 0 && st.st_dev == d.device &&
           st.st_ino == d.inode;
}

} // namespace

void setDataDirectories(const QString& player, const QString& defaults)
{
    Directories& d = directories();
    d.player = player;
    d.defaults = defaults;
    struct stat st {};
    d.known = !player.isEmpty() && ::stat(QFile::encodeName(player).constData(), &st) == 0;
    d.device = st.st_dev;
    d.inode = st.st_ino;
}

QString chooseDataFile(const QString& name, Language language, const QString& player, const QString& defaults,
                       const std::function<bool(const QString&)>& exists)
{
    QStringList names{name};
    const QString folder = languageFolder(language);
    if (!folder.isEmpty())
        names.prepend(folder + QLatin1Char('/') + name);
    // What the player put there wins, in every language, over what was installed.
    for (const QString& directory : {player, defaults})
        for (const QString& n : names)
            if (!directory.isEmpty() && exists(QDir(directory).filePath(n)))
                return QDir(directory).filePath(n);
    return QDir(player).filePath(name);
}

QString programPicturePath(const QString& name)
{
    const auto exists = [](const QString& p) { return QFile::exists(p); };
    return chooseDataFile(name, language(), QStringLiteral(":/res"), QString(), exists);
}

QString readablePath(const QString& path)
{
    const Directories& d = directories();
    const QFileInfo file(path);
    // A bare name stays relative: the working directory's own name may not be text.
    if (path.isEmpty() || !isPlayersDirectory(file.path()))
        return path;
    // A dangling link is something there too: the player's own to mend.
    const auto exists = [](const QString& p) { return QFileInfo(p).exists() || QFileInfo(p).isSymLink(); };
    const QString chosen = chooseDataFile(file.fileName(), language(), d.player, d.defaults, exists);
    // The player's own file keeps the name it was asked by.
    return chosen == QDir(d.player).filePath(file.fileName()) ? path : chosen;
}

} // namespace platform
