#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace platform {

// Runs one event handler. An error escaping it is shown by the error reporter
// and the handler ends at the failing step; the program goes on.
// Returns false when the handler ended with an error.
bool guard(const std::function<void()>& handler);

// Shows the message of an error that ended a handler. Until the game installs
// its error box (showErrorsInErrorBox), messages go to standard error.
using ErrorReporter = std::function<void(const QString& message)>;
void setErrorReporter(ErrorReporter reporter);

// For a piece that must see the edges of every handler, whatever it is:
// `before` runs ahead of each guarded handler and `after` once it has ended.
void watchHandlers(std::function<void()> before, std::function<void()> after);

// What the player is told of an error: the game's own message, or a plain
// word for what the system raised (memory running out, say).
QString errorMessage(const std::exception& e);

} // namespace platform
