// Picture loading by file name: the same bytes as a bitmap and as a JPEG, read
// as the game's own data and as a player's picture (framed, and previewed).
#include "fuzz/PlayersPicture.h"

namespace {

// What a surface's load reads.
void loadAsData(const QString& path)
{
    platform::DataPicture loaded;
    try {
        loaded = platform::readDataPicture(path);
    } catch (const platform::AppError&) {
        return;
    }
    if (loaded.picture.isNull() || loaded.picture.width() <= 0 || loaded.picture.height() <= 0)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (const QString& name : {QStringLiteral("fuzz.bmp"), QStringLiteral("fuzz.jpg")}) {
        const QString path = writeInput(name, data, size);
        loadAsData(path);
        readAsPlayersPicture(path);
    }
    return 0;
}
