#include "platform/display/DisplayCheck.h"

#include <QDir>
#include <QLibraryInfo>
#include <X11/Xlib.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <poll.h>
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

// How long a compositor may take to answer before the game goes on without it.
constexpr std::chrono::milliseconds kAnswerTime{2000};

// Whether the messages read so far hold the compositor's answer to the sync:
// wl_callback.done on the callback object 2. Empty while more must be read.
std::optional<bool> syncAnswered(QByteArray& read)
{
    while (read.size() >= 8) {
        std::uint32_t header[2];
        std::memcpy(header, read.constData(), sizeof header);
        const std::uint32_t size = header[1] >> 16, opcode = header[1] & 0xffff;
        if (size < 8 || size % 4 != 0)
            return false;
        if (read.size() < qsizetype(size))
            return {};
        if (header[0] == 2 && opcode == 0)
            return true;
        if (header[0] == 1 && opcode == 0) // wl_display.error
            return false;
        read.remove(0, size);
    }
    return {};
}

// A compositor answers a sync at once. A socket file left behind by one that
// has gone refuses the connection; a socket that takes it and says nothing, or
// drops it, is no compositor either: Qt would wait on it for ever, or end the
// game when the connection breaks.
bool compositorAnswers(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || name.size() >= static_cast<int>(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), name.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + kAnswerTime;
    // A compositor too busy to take the connection at once is waited for as long.
    const timeval limit{kAnswerTime.count() / 1000, (kAnswerTime.count() % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    // wl_display.sync: object 1, request 0, 12 bytes, the new callback's id 2,
    // in words of the machine's byte order as the protocol has them.
    const std::uint32_t sync[3] = {1, (12u << 16) | 0u, 2};
    bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
                    && ::send(fd, sync, sizeof sync, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof sync);
    QByteArray read;
    std::optional<bool> answer;
    while (connected && !answer) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{fd, POLLIN, 0};
        const int polled = left.count() > 0 ? ::poll(&ready, 1, static_cast<int>(left.count())) : 0;
        if (polled < 0 && errno == EINTR)
            continue;
        char bytes[256];
        const ssize_t got = polled > 0 ? ::recv(fd, bytes, sizeof bytes, 0) : -1;
        if (got <= 0)
            connected = false;
        else
            answer = syncAnswered(read.append(bytes, got));
    }
    ::close(fd);
    return connected && *answer;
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
    if (!compositorAnswers(path))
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
