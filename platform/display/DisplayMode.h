#pragma once

#include <QRect>
#include <memory>

namespace platform {

// The display-mode service: puts the monitor that shows the game into 640×480
// and gives the desktop its mode back. The colour depth stays the server's.
class DisplayMode {
public:
    virtual ~DisplayMode() = default;

    // Switches the output that shows most of `window` (screen coordinates) to
    // 640×480. Returns that output's area on the screen after the switch, or an
    // empty rectangle when no switch was possible.
    virtual QRect enter(const QRect& window) = 0;
    // The output gets back exactly the mode, position and rotation it had.
    virtual void restore() = 0;
};

DisplayMode& displayMode();
void setDisplayMode(std::unique_ptr<DisplayMode> mode);

// Never switches: the service until a real one is installed.
std::unique_ptr<DisplayMode> makeFixedDisplayMode();

// Switches through the X Resize and Rotate extension. A watcher process holds
// the saved mode and restores it when the game's end of their connection
// closes, so the desktop comes back however the game ends, even on SIGKILL.
// Should the watcher itself die, the game gives the mode back on leaving full
// screen and at exit, and switches no more.
// The watcher is forked here: call this before the program starts any thread.
std::unique_ptr<DisplayMode> makeXrandrDisplayMode();

} // namespace platform
