#include "tests/support/PictureReaders.h"

#include "platform/PictureReader.h"
#include "platform/Surface.h"
#include "tests/support/PictureFiles.h"

const std::vector<PictureReading>& everyPictureReader()
{
    static const std::vector<PictureReading> readers{
        {"corner", [](const QString& path) { return readCorner(path, QSize(324, 324)); }, true},
        {"preview", [](const QString& path) { return platform::readPicturePreview(path, QSize(200, 200)).picture; }, true},
        {"stage", [](const QString& path) { return platform::readStagePicture(path, {}); }, true},
        {"data",
         [](const QString& path) {
             platform::Surface s;
             s.load(path);
             return s.image();
         },
         false},
    };
    return readers;
}
