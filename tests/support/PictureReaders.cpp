/*
 * Wraps four ways of reading a picture file in lambdas that take a path and give a QImage, so one
 * loop can try them all. The table is built on the first call and shared by reference afterwards.
 */
#include "tests/support/PictureReaders.h"

#include "platform/pictures/PictureReader.h"
#include "tests/support/PictureFiles.h"

const std::vector<PictureReading>& everyPictureReader()
{
    static const std::vector<PictureReading> readers{
        {"corner", [](const QString& path) { return readCorner(path, QSize(324, 324)); }, true},
        {"preview", [](const QString& path) { return platform::readPicturePreview(path, QSize(200, 200)).picture; }, true},
        {"stage", [](const QString& path) { return platform::readStagePicture(path, {}); }, true},
        // As a drawing surface loads it.
        {"data", [](const QString& path) { return platform::readDataPicture(path).picture.convertToFormat(QImage::Format_RGB32); },
         false},
    };
    return readers;
}
