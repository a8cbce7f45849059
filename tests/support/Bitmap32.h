#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QImage>
#include <QIODevice>

// The picture as a 32-bit BMP file (blue, green, red and an unused byte per
// pixel, rows bottom-up), a format Qt reads but does not write.
inline QByteArray bmp32Bytes(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const quint32 pixels = quint32(rgb.width() * rgb.height() * 4);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint8('B') << quint8('M') << quint32(54 + pixels) << quint32(0) << quint32(54);
    out << quint32(40) << qint32(rgb.width()) << qint32(rgb.height()) << quint16(1) << quint16(32)
        << quint32(0) << pixels << qint32(3780) << qint32(3780) << quint32(0) << quint32(0);
    for (int y = rgb.height() - 1; y >= 0; --y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = rgb.pixel(x, y);
            out << quint8(qBlue(p)) << quint8(qGreen(p)) << quint8(qRed(p)) << quint8(0);
        }
    return bytes;
}

// The bits per pixel a BMP file's information header declares.
inline int bmpBitsPerPixel(const QByteArray& bmp)
{
    return bmp.size() < 30 ? 0 : quint8(bmp[28]) | quint8(bmp[29]) << 8;
}
