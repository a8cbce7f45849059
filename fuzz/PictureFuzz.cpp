// Picture loading by file name: the same bytes as a bitmap and as a JPEG, read
// as the game's own data and as a player's picture (framed, and previewed).
#include "fuzz/FuzzFile.h"
#include "platform/core/AppError.h"
#include "platform/pictures/PictureReader.h"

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

void readAsPlayersPicture(const QString& path)
{
    try {
        const platform::PicturePreview preview = platform::readPicturePreview(path, QSize(200, 200));
        if (preview.picture.isNull() || preview.fullSize.isEmpty())
            __builtin_trap();
        const QSize shown = preview.fullSize;
        for (const framing::Frame frame : {framing::Frame{}, framing::largestCentred(shown)}) {
            const QImage stage = platform::readStagePicture(path, frame);
            if (stage.isNull() || stage.width() > framing::kStageSide || stage.height() > framing::kStageSide)
                __builtin_trap();
        }
    } catch (const platform::AppError&) {
    }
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
