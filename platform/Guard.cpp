#include "platform/Guard.h"

#include "platform/AppError.h"
#include "platform/Dialogs.h"

#include <QString>
#include <exception>

namespace platform {

bool guard(const std::function<void()>& handler)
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

} // namespace platform
