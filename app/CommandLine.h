#pragma once

#include <optional>

// The two questions a desktop asks any program from the command line, answered
// before a display is looked for: the exit status when one was asked, else
// nothing and the game starts. Other arguments are Qt's own (-platform, ...).
std::optional<int> answerCommandLine(int argc, char* argv[]);
