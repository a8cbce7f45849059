#pragma once

#include <functional>

namespace platform {

// Runs one event handler. An error escaping it is shown in the standard error
// box and the handler ends at the failing step; the program goes on.
// Returns false when the handler ended with an error.
bool guard(const std::function<void()>& handler);

} // namespace platform
