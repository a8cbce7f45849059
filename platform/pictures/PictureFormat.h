#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// What a picture file holds, judged by its first bytes whatever its name.
enum class PictureFormat { Unknown, Bmp, Jpeg, Png, Webp, Heif, Avif, Gif, Tiff };

// How many first bytes pictureFormatOf looks at.
constexpr int PictureFormatHeadBytes = 32;

PictureFormat pictureFormatOf(const QByteArray& head);
// The format's name as a player knows it ("HEIC/HEIF", "WebP").
QString formatName(PictureFormat format);

// A picture of a format the game does not read: raises AppError naming the
// format found (or the first bytes, where none is recognised) and the formats
// the game reads.
[[noreturn]] void refuseFormat(const QString& path, PictureFormat found, const QByteArray& head);

// The error a picture of `format` that its library cannot read raises.
[[noreturn]] void refusePicture(const QString& path, PictureFormat format, const QString& reason);

} // namespace platform
