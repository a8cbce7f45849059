#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace platform {

// Runs one event handler. An error escaping it is shown in the standard error
// box and the handler ends at the failing step; the program goes on.
// Returns false when the handler ended with an error.
bool guard(const std::function<void()>& handler);

// What the player is told of an error: the game's own message, or a plain
// word for what the system raised (memory running out, say).
QString errorMessage(const std::exception& e);

} // namespace platform
