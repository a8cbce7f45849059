#include "platform/Guard.h"

#include "platform/AppError.h"
#include "platform/Dialogs.h"
#include "platform/Timer.h"

#include <new>

namespace platform {

namespace {

bool run(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        dialogs().error(errorMessage(e));
    }
    return false;
}

} // namespace

QString errorMessage(const std::exception& e)
{
    if (const auto* own = dynamic_cast<const AppError*>(&e))
        return own->message();
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return QStringLiteral("メモリが足りません");
    return QStringLiteral("処理を続けられません (%1)").arg(QString::fromLocal8Bit(e.what()));
}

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
