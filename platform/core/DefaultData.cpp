#include "platform/core/DefaultData.h"

#include <QDir>
#include <QFileInfo>

namespace platform {
namespace {

struct Directories {
    QString player;  // canonical
    QDir defaults;
    bool set = false;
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
    d.defaults = QDir(defaults);
    d.set = !defaults.isEmpty() && !d.player.isEmpty();
}

QString readablePath(const QString& path)
{
    const Directories& d = directories();
    const QFileInfo file(path);
    // A dangling link is something there too: the player's own to mend.
    if (!d.set || path.isEmpty() || file.exists() || file.isSymLink())
        return path;
    if (QDir(file.absolutePath()).canonicalPath() != d.player)
        return path;
    const QString fallback = d.defaults.filePath(file.fileName());
    return QFileInfo::exists(fallback) ? fallback : path;
}

} // namespace platform
