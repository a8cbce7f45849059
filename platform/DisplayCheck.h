#pragma once

#include <QString>

namespace platform {

// Why the window toolkit could not open its display, or empty when it can.
// Qt aborts with a core dump when its X server cannot be reached, so the
// program asks first and says so in one line.
QString displayProblem();

} // namespace platform
