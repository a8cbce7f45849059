#include "platform/display/DisplayMode.h"

#include "platform/display/Watcher.h"

#include <QByteArray>
#include <QGuiApplication>

namespace platform {

namespace {

// A switch is only possible on an X session that Qt draws on through X itself.
bool onX11()
{
    const QByteArray session = qgetenv("XDG_SESSION_TYPE");
    return QGuiApplication::platformName() == QLatin1String("xcb") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && session != "wayland";
}

class XrandrDisplayMode : public DisplayMode {
public:
    QRect enter(const QRect& window) override
    {
        if (!onX11())
            return {};
        const display::Area a = watcher_.enter({window.x(), window.y(), window.width(), window.height()});
        return a.empty() ? QRect() : QRect(a.x, a.y, a.width, a.height);
    }

    void restore() override { watcher_.restore(); }

private:
    display::Watcher watcher_;
};

} // namespace

std::unique_ptr<DisplayMode> makeXrandrDisplayMode() { return std::make_unique<XrandrDisplayMode>(); }

} // namespace platform
