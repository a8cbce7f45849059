// The cue sheet of a disc image: any text in disc.cue beside a small disc.bin
// opens as a disc or as no disc, and its table of contents reads back.
#include "fuzz/FuzzFile.h"
#include "platform/audio/CdDevice.h"
#include "platform/core/AppError.h"
#include "tests/audio/Fixtures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool discWritten = [] {
        fixtures::writeDiscImage(fuzzDir(), {3, 2});
        return true;
    }();
    (void)discWritten;
    platform::CdDevice device;
    try {
        if (!device.open(writeInput(QStringLiteral("disc.cue"), data, size)))
            return 0;
        if (device.mediaPresent() && device.trackCount() > 0) {
            device.next();
            device.position();
            device.lengthSectors();
        }
    } catch (const platform::AppError&) {
    }
    device.close();
    return 0;
}
