#pragma once

#include <QString>

namespace platform {

// The directory the program works in, as a path that reaches it: its own name
// when that is text, else a name through /proc that leads to it whatever
// bytes its own name holds (a folder named in another encoding), since a text
// path to it would lead nowhere.
QString workingDirectory();

} // namespace platform
