#pragma once

#include <QImage>
#include <QString>

namespace platform {

// Reads a BMP file through Qt. The header is checked before the rest is read,
// and only the bytes the picture takes are read, so a huge file costs no more
// than its picture. Raises AppError naming the file and the reason.
QImage readBmp(const QString& path);

} // namespace platform
