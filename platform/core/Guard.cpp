/*
 * Runs handlers so that a standard exception becomes a reported message and a false result.
 * Registered watches are called around each handler in the order they were added, and the reporter
 * can be replaced at run time.
 */
#include "platform/core/Guard.h"

#include "platform/core/AppError.h"

#include <QCoreApplication>
#include <cstdio>
#include <new>
#include <vector>

namespace platform {

namespace {

struct Watch {
    std::function<void()> before, after;
};

std::vector<Watch>& watches()
{
    static std::vector<Watch> list;
    return list;
}

void toStandardError(const QString& message)
{
    std::fprintf(stderr, "TavrelonKDQ: %s\n", message.toLocal8Bit().constData());
}

ErrorReporter& reporter()
{
    static ErrorReporter shown = toStandardError;
    return shown;
}

bool run(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        reporter()(errorMessage(e));
    }
    return false;
}

} // namespace

QString errorMessage(const std::exception& e)
{
    // Tested first, since AppError carries a finished message that needs no wrapping.
    if (const auto* own = dynamic_cast<const AppError*>(&e))
        return own->message();
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return QCoreApplication::translate("Guard", "メモリが足りません");
    return QCoreApplication::translate("Guard", "処理を続けられません (%1)").arg(QString::fromLocal8Bit(e.what()));
}

bool guard(const std::function<void()>& handler)
{
    for (const Watch& w : watches())
        w.before();
    // The error is reported inside this call, so the `after` functions run once the reporter has
    // returned.
    const bool ok = run(handler);
    for (const Watch& w : watches())
        w.after();
    return ok;
}

void setErrorReporter(ErrorReporter shown)
{
    // An empty function brings standard error back, because calling it would throw.
    reporter() = shown ? std::move(shown) : toStandardError;
}

void watchHandlers(std::function<void()> before, std::function<void()> after)
{
    // Both functions are called without a test for empty, so pass callable ones.
    watches().push_back({std::move(before), std::move(after)});
}

} // namespace platform
