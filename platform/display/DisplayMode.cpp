/*
 * Holds the process's current DisplayMode, at first one that never switches.
 */
#include "platform/display/DisplayMode.h"

namespace platform {

namespace {

class FixedDisplayMode : public DisplayMode {
public:
    // The empty rectangle tells the caller that no switch took place.
    QRect enter(const QRect&) override { return {}; }
    void restore() override {}
};

std::unique_ptr<DisplayMode>& current()
{
    static std::unique_ptr<DisplayMode> mode = makeFixedDisplayMode();
    return mode;
}

} // namespace

std::unique_ptr<DisplayMode> makeFixedDisplayMode() { return std::make_unique<FixedDisplayMode>(); }

DisplayMode& displayMode() { return *current(); }

// Destroys the former mode, so references from displayMode() end here.
void setDisplayMode(std::unique_ptr<DisplayMode> mode) { current() = std::move(mode); }

} // namespace platform
