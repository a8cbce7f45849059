#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>

namespace platform {

// The orientation (1..8) recorded in a JPEG's EXIF segment, given the APP1
// segment's payload (starting with "Exif\0\0"); 1, upright, when the payload
// holds no valid orientation.
int exifOrientation(const QByteArray& app1);

// Turns stored pixels into the picture as shown. Applied to the rectangle
// that exif::storedRect gives, it yields exactly the rectangle shown.
QImage orient(const QImage& stored, int orientation);

} // namespace platform
