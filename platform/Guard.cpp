#include "platform/Guard.h"

#include "platform/AppError.h"
#include "platform/Dialogs.h"
#include "platform/Timer.h"

#include <QString>
#include <exception>

namespace platform {

namespace {

bool run(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const AppError& e) {
        dialogs().error(e.message());
    } catch (const std::exception& e) {
        dialogs().error(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

} // namespace

bool guard(const std::function<void()>& handler)
{
    // A handler sees the state the ticks slept through would have made, and
    // may change what the sleeping timers will show next.
    Timer::catchUpAll();
    const bool ok = run(handler);
    Timer::planAll();
    return ok;
}

} // namespace platform
