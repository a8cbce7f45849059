/*
 * Writes finished pictures and byte arrays to disk, with the image savers sharing one QImageWriter
 * helper and turning failures into exceptions.
 */
#include "Output.h"

#include <QFile>
#include <QImageWriter>
#include <stdexcept>

namespace gen {

namespace {

void write(const QImage& img, const QString& path, const char* format, int quality)
{
    QImageWriter writer(path, format);
    // A negative quality leaves the format's default in place.
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(img))
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + writer.errorString().toStdString());
}

} // namespace

void saveBmp24(const QImage& img, const QString& path)
{
    // RGB888 has no alpha channel, so the file gets 24 bits per pixel.
    write(img.convertToFormat(QImage::Format_RGB888), path, "bmp", -1);
}

void saveJpeg(const QImage& img, const QString& path, int quality)
{
    write(img.convertToFormat(QImage::Format_RGB888), path, "jpeg", quality);
}

void savePng(const QImage& img, const QString& path)
{
    write(img, path, "png", -1);
}

void saveBytes(const QByteArray& bytes, const QString& path)
{
    QFile f(path);
    // A short write counts as failure too.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace gen
