/*
 * Scans the arguments from left to right and lets the first recognised option decide: its text
 * goes to standard output and status 0 comes back.
 */
#include "app/CommandLine.h"

#include <cstdio>
#include <cstring>

std::optional<int> answerCommandLine(int argc, char* argv[])
{
    // Starts at 1 to pass over the program name; `--version --help` prints only the version.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("Usage: tavrelon [--help] [--version]\n"
                        "TavrelonKDQ, a picture-swap puzzle game. It works in the current directory.\n"
                        "  --help     show this text and exit\n"
                        "  --version  show the version and exit\n");
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("TavrelonKDQ %s\n", TAVRELON_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}
