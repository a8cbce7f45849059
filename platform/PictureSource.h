#pragma once

#include "platform/Jpeg.h"

#include <QImage>
#include <QString>

namespace platform {

// A picture file the player names: a bitmap when the name's last four
// characters read ".BMP" in any case, otherwise a JPEG whatever its name.
bool namesBitmap(const QString& path);

// The top-left corner of the picture, at most `corner` in size (smaller when
// the picture is). A JPEG is decoded only as far as that corner needs and is
// turned upright by its EXIF orientation. Raises AppError naming the file.
QImage readPictureCorner(const QString& path, QSize corner);

// A copy of the whole picture for a preview, at least `bound` in size where a
// JPEG can be decoded scaled down, turned as viewers show it.
PicturePreview readPicturePreview(const QString& path, QSize bound);

} // namespace platform
