// The save-file reader takes any bytes; what it accepts, written back and read
// again, gives the same values (options come back as 0 or 1).
#include "app/SaveFile.h"
#include "fuzz/FuzzFile.h"
#include "platform/core/AppError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SaveData first;
    try {
        first = readSaveData(writeInput(QStringLiteral("SeveData.wqr"), data, size));
    } catch (const platform::AppError&) {
        return 0;
    }
    const QString copy = fuzzDir() + QStringLiteral("/copy.wqr");
    writeSaveData(copy, first);
    const SaveData again = readSaveData(copy);
    if (again.highScore != first.highScore || again.fullScreen != first.fullScreen)
        __builtin_trap();
    for (int s = 0; s < 4; ++s)
        if (again.options[s] != (first.options[s] != 0 ? 1 : 0))
            __builtin_trap();
    return 0;
}
