#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Writers of the generated files; each throws std::runtime_error naming the file on failure.
namespace gen {

void saveBmp24(const QImage& img, const QString& path);
void saveJpeg(const QImage& img, const QString& path, int quality = 92);
void savePng(const QImage& img, const QString& path);
void saveBytes(const QByteArray& bytes, const QString& path);

} // namespace gen
