#include "platform/display/DisplayCheck.h"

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

const QString kUnknownPlatform =
    QStringLiteral("%1 is not a display this game can use (xcb, wayland or offscreen)");
// Platforms that need no display; "minimal" draws nothing at all.
const QStringList kHeadless{QStringLiteral("offscreen"), QStringLiteral("minimal")};

QString variable(const char* name) { return QString::fromLocal8Bit(std::getenv(name)); }

// A name is looked up in the runtime directory, as the Wayland client library does.
QString socketPath(const DisplaySetting& setting)
{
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
    if (name.isEmpty() || name.size() >= static_cast<int>(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), name.size());
    // Without blocking: a compositor too busy to take the connection at once
    // still answers, and the game must not wait on it here.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    const bool answered = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
                          errno == EAGAIN || errno == EINPROGRESS;
    ::close(fd);
    return answered;
}

bool hasPlugin(const QStringList& pluginDirs, const QString& pattern)
{
    for (const QString& dir : pluginDirs)
        if (!QDir(dir + QStringLiteral("/platforms")).entryList({pattern}, QDir::Files).isEmpty())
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
    setting.pluginDirs << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    return setting;
}

DisplayCheck::DisplayCheck(const DisplaySetting& setting)
{
    if (!setting.platform.isEmpty()) {
        checkSetPlatform(setting);
        return;
    }
    const QString wayland = setting.waylandDisplay.isEmpty() ? QString() : waylandProblem(setting);
    if (!setting.waylandDisplay.isEmpty() && wayland.isEmpty()) {
        platform_ = QStringLiteral("wayland");
        return;
    }
    if (setting.x11Display.isEmpty()) {
        problem_ = wayland.isEmpty() ? kNoDisplay : wayland + QStringLiteral(", and DISPLAY is not set for XWayland.");
        return;
    }
    const QString x11 = openX(setting.x11Display);
    if (x11.isEmpty())
        platform_ = QStringLiteral("xcb");
    else
        problem_ = wayland.isEmpty() ? x11 : wayland + QStringLiteral(", and ") + x11;
}

// The player's choice is honoured when it can work. Qt takes a list to try in
// order, each name with its options after a colon; the first that can work is
// handed to Qt, which would abort on one that cannot.
void DisplayCheck::checkSetPlatform(const DisplaySetting& setting)
{
    QStringList reasons;
    for (const QString& entry : setting.platform.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString reason = setPlatformProblem(entry.section(QLatin1Char(':'), 0, 0), setting);
        if (reason.isEmpty()) {
            platform_ = entry;
            return;
        }
        reasons << (reason.endsWith(QLatin1Char('.')) ? reason.chopped(1) : reason);
    }
    if (reasons.isEmpty())
        reasons << kUnknownPlatform.arg(setting.platform);
    problem_ = QStringLiteral("QT_QPA_PLATFORM=%1: %2.").arg(setting.platform, reasons.join(QStringLiteral("; ")));
}

QString DisplayCheck::setPlatformProblem(const QString& name, const DisplaySetting& setting)
{
    if (name == QLatin1String("xcb"))
        return setting.x11Display.isEmpty() ? QStringLiteral("DISPLAY is not set") : openX(setting.x11Display);
    if (name.startsWith(QLatin1String("wayland"))) {
        DisplaySetting wayland = setting;
        // As the Wayland client library does when it is not set.
        if (wayland.waylandDisplay.isEmpty())
            wayland.waylandDisplay = QStringLiteral("wayland-0");
        return waylandProblem(wayland);
    }
    if (kHeadless.contains(name))
        return hasPlugin(setting.pluginDirs, QStringLiteral("libq%1.so").arg(name))
                   ? QString()
                   : QStringLiteral("Qt's %1 plugin is not installed").arg(name);
    return kUnknownPlatform.arg(name);
}

QString DisplayCheck::waylandProblem(const DisplaySetting& setting) const
{
    const QString path = socketPath(setting);
    if (!socketAnswers(path))
        return QStringLiteral("cannot open Wayland display %1 (no compositor answers at %2)")
            .arg(setting.waylandDisplay, path);
    if (!hasPlugin(setting.pluginDirs, QStringLiteral("libqwayland-*.so")))
        return QStringLiteral("cannot use Wayland display %1 (Qt's Wayland plugin, package qt6-wayland, "
                              "is not installed)")
            .arg(setting.waylandDisplay);
    return {};
}

QString DisplayCheck::openX(const QString& display)
{
    connection_ = XOpenDisplay(display.toLocal8Bit().constData());
    if (!connection_)
        return QStringLiteral("cannot open display %1 (its X server is not reachable).").arg(display);
    return {};
}

DisplayCheck::~DisplayCheck() { close(); }

void DisplayCheck::close()
{
    if (connection_)
        XCloseDisplay(connection_);
    connection_ = nullptr;
}

} // namespace platform
