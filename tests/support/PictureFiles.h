#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Pictures the tests and benchmarks make for themselves.

// A picture with detail everywhere, like a photo: no two of its squares look
// alike, and a different seed gives a different picture.
QImage photoLike(int width, int height, int seed);

// The picture as a baseline JPEG file.
QByteArray jpegBytes(const QImage& picture, int quality = 92);

// The JPEG with an EXIF segment recording `orientation` (1..8), in big- or
// little-endian byte order, inserted after its start marker.
QByteArray withExifOrientation(const QByteArray& jpeg, int orientation, bool bigEndian = true);

// The picture as a 24-bit BMP file.
QByteArray bmpBytes(const QImage& picture);

void writeBytes(const QString& path, const QByteArray& bytes);
QByteArray readBytes(const QString& path);
