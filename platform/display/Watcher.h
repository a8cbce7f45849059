#pragma once

namespace platform::display {

// The watcher's side of the connection: answers "enter x y w h" with
// "ok x y w h" or "no", and "restore" with "ok"; restores the saved mode and
// returns when the game's end closes or the watcher is asked to end.
void runWatcher(int fd);

} // namespace platform::display
