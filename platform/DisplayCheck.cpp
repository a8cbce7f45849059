#include "platform/DisplayCheck.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace platform {
namespace {

QString variable(const char* name) { return QString::fromLocal8Bit(std::getenv(name)); }

} // namespace

DisplayCheck::DisplayCheck()
{
    const QString platform = variable("QT_QPA_PLATFORM");
    const QString display = variable("DISPLAY");
    if (!platform.isEmpty() && !platform.startsWith(QLatin1String("xcb")))
        return;
    if (display.isEmpty()) {
        if (platform.isEmpty() && !variable("WAYLAND_DISPLAY").isEmpty())
            return;
        problem_ = QStringLiteral("no display found (DISPLAY is not set); start it on a desktop.");
        return;
    }
    connection_ = XOpenDisplay(nullptr);
    if (!connection_)
        problem_ = QStringLiteral("cannot open display %1 (its X server is not reachable).").arg(display);
}

DisplayCheck::~DisplayCheck() { close(); }

void DisplayCheck::close()
{
    if (connection_)
        XCloseDisplay(connection_);
    connection_ = nullptr;
}

} // namespace platform
