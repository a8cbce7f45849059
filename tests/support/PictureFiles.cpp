#include "tests/support/PictureFiles.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <cmath>

QImage photoLike(int width, int height, int seed)
{
    QImage img(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Broad colour fields, a fine texture and a little grain.
            const double u = x / 97.0 + seed, v = y / 71.0 - seed;
            const unsigned grain = (static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u
                                    ^ static_cast<unsigned>(seed) * 83492791u) % 17u;
            const int r = int(128 + 90 * std::sin(u) * std::cos(v * 0.7) + 20 * std::sin(x * 0.31 + y * 0.17)) + int(grain) - 8;
            const int g = int(128 + 90 * std::sin(v + 1.3 * seed) + 20 * std::cos(x * 0.23 - y * 0.29)) + int(grain) - 8;
            const int b = int(128 + 90 * std::cos(u * 0.6 + v) + 20 * std::sin((x + y) * 0.19)) + int(grain) - 8;
            line[x] = qRgb(qBound(0, r, 255), qBound(0, g, 255), qBound(0, b, 255));
        }
    }
    return img;
}

QByteArray jpegBytes(const QImage& picture, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setQuality(quality);
    writer.write(picture);
    return bytes;
}

QByteArray withExifOrientation(const QByteArray& jpeg, int orientation, bool bigEndian)
{
    auto u16 = [&](int v) {
        const char hi = char(v >> 8), lo = char(v & 0xFF);
        return bigEndian ? QByteArray{} + hi + lo : QByteArray{} + lo + hi;
    };
    auto u32 = [&](int v) { return bigEndian ? u16(v >> 16) + u16(v & 0xFFFF) : u16(v & 0xFFFF) + u16(v >> 16); };
    QByteArray tiff = bigEndian ? QByteArray("MM") : QByteArray("II");
    tiff += u16(42) + u32(8);                             // header, first directory at 8
    tiff += u16(2);                                       // two entries
    tiff += u16(0x010F) + u16(2) + u32(4) + QByteArray("Cam", 4); // the maker, a text that fits
    tiff += u16(0x0112) + u16(3) + u32(1) + u16(orientation) + u16(0);
    tiff += u32(0);                                       // no further directory
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    const int length = int(payload.size()) + 2;
    const QByteArray segment = QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + payload;
    return jpeg.left(2) + segment + jpeg.mid(2);
}

QByteArray bmpBytes(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "BMP").write(picture.convertToFormat(QImage::Format_RGB888));
    return bytes;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
