// A PNG through libpng, as a player's picture: the content chooses the reader, so its
// seeds keep the fuzzer inside that format.
#include "fuzz/PlayersPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    readAsPlayersPicture(writeInput(QStringLiteral("fuzz.png"), data, size));
    return 0;
}
