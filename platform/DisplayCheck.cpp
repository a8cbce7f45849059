/*
 * Chooses between Qt's wayland and xcb platforms by trying the displays the environment names, and
 * records a readable problem when neither can be used. DisplaySetting::fromEnvironment gathers the
 * variables and the DisplayCheck constructor judges them: a platform set explicitly comes first,
 * then Wayland, then X. Wayland is only probed and let go, while an X connection that opens stays
 * in connection_ until close() or the destructor.
 */
#include "platform/DisplayCheck.h"

#include <QDir>
#include <QLibraryInfo>
#include <X11/Xlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {
namespace {

const QString kNoDisplay = QStringLiteral("no display found (DISPLAY is not set); start it on a desktop.");

// An unset variable and an empty one both come out as an empty string, and the code below treats
// them alike.
QString variable(const char* name) { return QString::fromLocal8Bit(std::getenv(name)); }

// A name is looked up in the runtime directory, as the Wayland client library does.
QString socketPath(const DisplaySetting& setting)
{
    // The name wayland-0 with runtime directory /run/user/1000 gives /run/user/1000/wayland-0; an
    // absolute path is used as it stands.
    if (QDir::isAbsolutePath(setting.waylandDisplay) || setting.runtimeDir.isEmpty())
        return setting.waylandDisplay;
    return setting.runtimeDir + QLatin1Char('/') + setting.waylandDisplay;
}

// A socket file left behind by a compositor that has gone refuses the connection.
bool socketAnswers(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A name as long as sun_path is refused too, since the terminating zero needs a place; the
    // zeroed structure supplies that zero after the copy.
    if (name.isEmpty() || name.size() >= static_cast<int>(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), name.size());
    // Without blocking: a compositor too busy to take the connection at once
    // still answers, and the game must not wait on it here.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // The result is settled before the socket is closed, because close() may change errno.
    const bool answered = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
                          errno == EAGAIN || errno == EINPROGRESS;
    ::close(fd);
    return answered;
}

// One matching file in one directory is enough; the plugin is looked for but not loaded.
bool hasWaylandPlugin(const QStringList& pluginDirs)
{
    for (const QString& dir : pluginDirs)
        if (!QDir(dir + QStringLiteral("/platforms")).entryList({QStringLiteral("libqwayland-*.so")}, QDir::Files).isEmpty())
            return true;
    return false;
}

} // namespace

DisplaySetting DisplaySetting::fromEnvironment()
{
    DisplaySetting setting{variable("QT_QPA_PLATFORM"), variable("WAYLAND_DISPLAY"), variable("XDG_RUNTIME_DIR"),
                           variable("DISPLAY"), {}};
    const QString extra = variable("QT_PLUGIN_PATH");
    if (!extra.isEmpty())
        setting.pluginDirs = extra.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // Qt's own plugin directory is added in every case, after those from QT_PLUGIN_PATH.
    setting.pluginDirs << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    return setting;
}

DisplayCheck::DisplayCheck(const DisplaySetting& setting)
{
    // With an explicit choice platform_ is not set here, and only names starting with xcb are
    // tested; another one, such as offscreen, passes without a probe.
    if (!setting.platform.isEmpty()) {
        if (setting.platform.startsWith(QLatin1String("xcb")) && setting.x11Display.isEmpty())
            problem_ = kNoDisplay;
        else if (setting.platform.startsWith(QLatin1String("xcb")))
            openX(setting.x11Display);
        return;
    }
    // Empty in two cases, no Wayland display named or one that works, so the next test has to look
    // at the setting as well.
    const QString wayland = setting.waylandDisplay.isEmpty() ? QString() : waylandProblem(setting);
    if (!setting.waylandDisplay.isEmpty() && wayland.isEmpty()) {
        platform_ = QStringLiteral("wayland");
        return;
    }
    if (setting.x11Display.isEmpty()) {
        // With X not set either, an empty text can only mean that no Wayland display was named,
        // since a working one has returned above.
        problem_ = wayland.isEmpty() ? kNoDisplay : wayland + QStringLiteral(", and DISPLAY is not set for XWayland.");
        return;
    }
    // On failure openX() has already put its reason in problem_; if Wayland failed too, both
    // reasons are joined so that neither is lost.
    if (openX(setting.x11Display))
        platform_ = QStringLiteral("xcb");
    else if (!wayland.isEmpty())
        problem_ = wayland + QStringLiteral(", and ") + problem_;
}

// An empty result means Wayland can be used. The socket is tried first, so a missing plugin is
// reported only when a compositor does answer.
QString DisplayCheck::waylandProblem(const DisplaySetting& setting) const
{
    const QString path = socketPath(setting);
    if (!socketAnswers(path))
        return QStringLiteral("cannot open Wayland display %1 (no compositor answers at %2)")
            .arg(setting.waylandDisplay, path);
    if (!hasWaylandPlugin(setting.pluginDirs))
        return QStringLiteral("cannot use Wayland display %1 (Qt's Wayland plugin, package qt6-wayland, "
                              "is not installed)")
            .arg(setting.waylandDisplay);
    return {};
}

// A successful connection is kept, not just tested; on failure problem_ is set and connection_
// stays null.
bool DisplayCheck::openX(const QString& display)
{
    connection_ = XOpenDisplay(display.toLocal8Bit().constData());
    if (!connection_)
        problem_ = QStringLiteral("cannot open display %1 (its X server is not reachable).").arg(display);
    return connection_ != nullptr;
}

DisplayCheck::~DisplayCheck() { close(); }

void DisplayCheck::close()
{
    if (connection_)
        XCloseDisplay(connection_);
    // Cleared so that the destructor, running after an explicit close(), does not close the
    // connection twice.
    connection_ = nullptr;
}

} // namespace platform
