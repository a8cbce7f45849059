#pragma once

namespace platform {

// From now on an error that ends a handler is shown in the standard error box
// of the current dialogs, so a test's scripted dialogs read it too.
void showErrorsInErrorBox();

} // namespace platform
