#include "platform/core/DefaultData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {
namespace {

struct Directories {
    QString player;  // canonical
    QString defaults;
};

Directories& directories()
{
    static Directories d;
    return d;
}

} // namespace

void setDataDirectories(const QString& player, const QString& defaults)
{
    Directories& d = directories();
    d.player = QDir(player).canonicalPath();
    d.defaults = defaults;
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
    if (d.player.isEmpty() || path.isEmpty() || QDir(file.absolutePath()).canonicalPath() != d.player)
        return path;
    // A dangling link is something there too: the player's own to mend.
    const auto exists = [](const QString& p) { return QFileInfo(p).exists() || QFileInfo(p).isSymLink(); };
    const QString chosen = chooseDataFile(file.fileName(), language(), d.player, d.defaults, exists);
    // The player's own file keeps the name it was asked by.
    return chosen == QDir(d.player).filePath(file.fileName()) ? path : chosen;
}

} // namespace platform
