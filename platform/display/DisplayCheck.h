#pragma once

#include <QString>
#include <QStringList>

struct _XDisplay;

namespace platform {

// What the start-up environment says about the desktop's displays.
struct DisplaySetting {
    QString platform;        // QT_QPA_PLATFORM, as the player or a test set it
    QString waylandDisplay;  // WAYLAND_DISPLAY: a socket name or path
    QString runtimeDir;      // XDG_RUNTIME_DIR, where a socket name is found
    QString x11Display;      // DISPLAY
    QStringList pluginDirs;  // where Qt looks for its plugins

    static DisplaySetting fromEnvironment();
};

// Picks the display before Qt opens one, since Qt aborts with a core dump when
// its display cannot be reached or its plugin is missing: Wayland when a
// compositor answers on its socket within two seconds and Qt's Wayland plugin
// is installed, else X11 (XWayland on a Wayland desktop) when its server
// answers, else a one-line reason. A platform set in QT_QPA_PLATFORM is used
// when it can work, else it is the reason.
// The X connection that asked stays open until close(): an X server whose last
// client leaves resets and refuses connections meanwhile, so closing it before
// Qt has its own could make Qt's attempt fail.
class DisplayCheck {
public:
    explicit DisplayCheck(const DisplaySetting& setting = DisplaySetting::fromEnvironment());
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // The platform Qt is to use: "wayland", "xcb" or the set one that can work.
    const QString& platform() const { return platform_; }
    // Why no display can be opened, or empty when one can.
    const QString& problem() const { return problem_; }
    void close();

private:
    void checkSetPlatform(const DisplaySetting& setting);
    QString setPlatformProblem(const QString& name, const DisplaySetting& setting);
    QString waylandProblem(const DisplaySetting& setting) const;
    // Opens the X connection; why it cannot, or empty.
    QString openX(const QString& display);

    QString platform_;
    QString problem_;
    _XDisplay* connection_ = nullptr;
};

} // namespace platform
