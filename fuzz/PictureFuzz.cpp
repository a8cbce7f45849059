// Picture loading by file name: the same bytes as a bitmap and as a JPEG.
#include "fuzz/FuzzFile.h"
#include "platform/AppError.h"
#include "platform/Surface.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (const QString& name : {QStringLiteral("fuzz.bmp"), QStringLiteral("fuzz.jpg")}) {
        platform::Surface surface;
        try {
            surface.load(writeInput(name, data, size));
        } catch (const platform::AppError&) {
            continue;
        }
        if (surface.image().isNull() || surface.width() <= 0 || surface.height() <= 0)
            __builtin_trap();
    }
    return 0;
}
