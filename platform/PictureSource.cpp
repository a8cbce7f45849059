/*
 * Chooses the bitmap or JPEG reader by the file's name alone, for a corner or a whole preview.
 */
#include "platform/PictureSource.h"

#include "platform/Bmp.h"

namespace platform {

bool namesBitmap(const QString& path) { return path.right(4).toUpper() == QLatin1String(".BMP"); }

QImage readPictureCorner(const QString& path, QSize corner)
{
    if (!namesBitmap(path))
        return readJpegCorner(path, corner);
    const QImage bitmap = readBmp(path);
    // copy() would pad whatever lies outside the bitmap, so the corner is clipped first: 640×480
    // from a 100×500 bitmap gives 100×480.
    return bitmap.copy(QRect(QPoint(0, 0), corner.boundedTo(bitmap.size())));
}

PicturePreview readPicturePreview(const QString& path, QSize bound)
{
    if (!namesBitmap(path))
        return readJpegPreview(path, bound);
    const QImage bitmap = readBmp(path);
    return {bitmap, bitmap.size()};
}

} // namespace platform
