/*
 * Filters the window's hide, show and state-change events into one seen flag and calls back when
 * that flag flips.
 */
#include "platform/display/Exposure.h"

#include <QEvent>
#include <QWidget>

namespace platform {

ExposureWatch::ExposureWatch(QWidget* window, std::function<void(bool)> onChange)
    : QObject(window), window_(window), onChange_(std::move(onChange))
{
    window->installEventFilter(this);
}

bool ExposureWatch::eventFilter(QObject*, QEvent* e)
{
    bool seen = seen_;
    switch (e->type()) {
    case QEvent::Hide:
        seen = false;
        break;
    case QEvent::Show:
        // A window shown minimized still counts as unseen.
        seen = !window_->isMinimized();
        break;
    case QEvent::WindowStateChange:
        seen = window_->isVisible() && !window_->isMinimized();
        break;
    default:
        return false;
    }
    if (seen != seen_) {
        // Stored before the call, so events the callback itself sets off compare with the new
        // state.
        seen_ = seen;
        onChange_(seen);
    }
    return false;
}

} // namespace platform
