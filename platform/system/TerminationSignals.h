#pragma once

#include <functional>

namespace platform {

// SIGTERM, SIGINT and SIGHUP end the program from the user-interface thread:
// the signal handler only writes the signal's number to a pipe, the event loop
// (any loop, a modal box's too) reads it, runs `beforeEnd` and raises the
// signal again with its default action, so the process ends with the status
// that signal gives. Needs a running Qt application object.
void endOnTerminationSignals(std::function<void()> beforeEnd);

} // namespace platform
