/*
 * Hands reported errors to whichever dialogs are installed when the error arrives.
 */
#include "platform/widgets/ErrorBox.h"

#include "platform/core/Guard.h"
#include "platform/widgets/Dialogs.h"

namespace platform {

void showErrorsInErrorBox()
{
    setErrorReporter([](const QString& message) { dialogs().error(message); });
}

} // namespace platform
