#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// Photos as phones and browsers save them, made by the formats' own encoders
// (heif-enc, avifenc, cwebp) from a PNG that Qt writes.

// Writes `picture` as a PNG, 16 bits a channel when `sixteenBits`.
void writePng(const QString& path, const QImage& picture, bool sixteenBits = false);
// Runs an encoder; false, with its output in `log`, when it fails.
bool runEncoder(const QString& program, const QStringList& arguments, QString* log = nullptr);
// `picture` as a HEIC, an AVIF or a WebP at `path`, through a PNG beside it;
// `extra` goes to the encoder before the file names.
bool writeHeic(const QString& path, const QList<QImage>& pictures, const QStringList& extra = {});
bool writeAvif(const QString& path, const QImage& picture, const QStringList& extra = {});
bool writeWebp(const QString& path, const QImage& picture, const QStringList& extra = {});
// A JPEG of `picture` with an EXIF orientation.
QByteArray orientedJpeg(const QImage& stored, int orientation);
