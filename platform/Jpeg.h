#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform {

// Decodes a whole JPEG through libjpeg, CMYK ones too. A file libjpeg cannot
// decode, or one that ends early, raises AppError with libjpeg's message, and
// one whose header declares a picture too large to hold raises it before
// anything is allocated; whatever the header says, libjpeg takes no more than
// the picture limits allow. `name` is what the message calls the source.
QImage decodeJpeg(const QByteArray& data, const QString& name);

// The same for a JPEG file, read only as far as the picture goes.
QImage readJpeg(const QString& path);

// The top-left corner, at most `corner` in size, of a JPEG file as image
// viewers show it (its EXIF orientation applied). Only the rows and columns
// that corner comes from are decoded, so a large photo costs about what a
// small one does; the limits above hold. Raises AppError naming the file and
// the reason.
QImage readJpegCorner(const QString& path, QSize corner);

// A copy of a picture for a preview, and the size of the whole picture.
struct PicturePreview {
    QImage picture;
    QSize fullSize;
};

// A JPEG file for a preview, as viewers show it, decoded scaled down as far
// as libjpeg can while still at least `bound` in size where the picture
// allows. Raises AppError like readJpegCorner.
PicturePreview readJpegPreview(const QString& path, QSize bound);

} // namespace platform
