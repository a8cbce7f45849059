/*
 * Keeps a picture in memory together with the brush, pen and font used to draw on it. A surface
 * may have a size but no bitmap yet: the drawing calls and image() go through ensureBitmap(),
 * which makes a white one on first use, while load(), loadJpeg() and setImage() replace bitmap and
 * size together. With an empty size no bitmap is made and drawing does nothing.
 */
#include "platform/Surface.h"

#include "platform/AppError.h"
#include "platform/BmpCheck.h"
#include "platform/Jpeg.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <cstring>

namespace platform {
namespace {

// The name decides how a file is read, as the game's picture loader does:
// JPEG data in a ".bmp" file is a broken bitmap, not a JPEG.
bool jpegName(const QString& path)
{
    return path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive);
}

// Text sizes are given in points at the game's 96 dots per inch.
int pointsToPixels(int points) { return (points * 96 + 36) / 72; }

} // namespace

Surface::Surface(int width, int height) : size_(width, height) {}

void Surface::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("%1 を開けません (%2)").arg(path, file.errorString()));
    const QByteArray data = file.readAll();
    if (jpegName(path)) {
        loadJpeg(data, path);
        return;
    }
    checkBmpData(data, path);
    QImage picture;
    if (!picture.loadFromData(data, "BMP"))
        throw AppError(QStringLiteral("%1 はビットマップとして読み込めません").arg(path));
    // Reached only after decoding has succeeded, so a load that throws leaves the former picture
    // and size as they were.
    setImage(picture);
}

void Surface::loadJpeg(const QByteArray& data, const QString& name)
{
    setImage(decodeJpeg(data, name));
}

void Surface::saveBmp(const QString& path) const
{
    // Encoded before the file is opened for truncation, so a picture that cannot be encoded does
    // not cost the player the file already there.
    const QByteArray bytes = bmpData();
    QFile file(path);
    // write() may only fill a buffer; flush() brings out errors such as a full disk while they can
    // still be reported.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        throw AppError(QStringLiteral("%1 に書き込めません (%2)").arg(path, file.errorString()));
}

QByteArray Surface::bmpData() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "BMP");
    // Written with 24 bits a pixel. Being const, this makes no bitmap on demand: a surface that
    // has none yet fails here with an AppError.
    if (!writer.write(image_.convertToFormat(QImage::Format_RGB888)))
        throw AppError(QStringLiteral("BMP を作れません (%1)").arg(writer.errorString()));
    return bytes;
}

void Surface::setSize(int width, int height)
{
    size_ = QSize(width, height);
    // Without a bitmap the new size is just noted for ensureBitmap(). An existing picture keeps
    // its top-left corner: it is cropped when shrinking, and the area gained when growing is
    // black, not the white of a fresh bitmap.
    if (!image_.isNull() && image_.size() != size_) {
        QImage resized(size_, QImage::Format_RGB32);
        resized.fill(Qt::black);
        QPainter p(&resized);
        p.drawImage(0, 0, image_);
        // Ended before the assignment because QImage makes a deep copy of an image that is still
        // being painted on.
        p.end();
        image_ = resized;
    }
}

QImage& Surface::image()
{
    ensureBitmap();
    return image_;
}

void Surface::setImage(const QImage& image)
{
    image_ = image.convertToFormat(QImage::Format_RGB32);
    size_ = image_.size();
}

void Surface::setBrushColor(QColor c)
{
    brush_ = c;
    brushClear_ = false;
}

void Surface::setBrushClear() { brushClear_ = true; }

// Rounded to the nearest pixel: 11 points give (1056 + 36) / 72 = 15.
void Surface::setFontPointSize(int points) { font_.setPixelSize(pointsToPixels(points)); }

void Surface::ensureBitmap()
{
    if (image_.isNull() && !size_.isEmpty()) {
        image_ = QImage(size_, QImage::Format_RGB32);
        image_.fill(Qt::white);
    }
}

void Surface::fillRect(int x1, int y1, int x2, int y2)
{
    ensureBitmap();
    if (brushClear_ || image_.isNull())
        return;
    QPainter p(&image_);
    // The right and bottom edges are exclusive, while a QRect built from two points includes both,
    // hence the - 1.
    p.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), brush_);
}

void Surface::rectangle(int x1, int y1, int x2, int y2)
{
    ensureBitmap();
    if (image_.isNull() || x2 <= x1 || y2 <= y1)
        return;
    QPainter p(&image_);
    if (!brushClear_)
        p.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), brush_);
    // The border lies inside the area: for (0, 0, 10, 5) it covers rows 0 and 4 and columns 0 and
    // 9.
    p.fillRect(x1, y1, x2 - x1, 1, pen_);
    p.fillRect(x1, y2 - 1, x2 - x1, 1, pen_);
    p.fillRect(x1, y1, 1, y2 - y1, pen_);
    p.fillRect(x2 - 1, y1, 1, y2 - y1, pen_);
}

void Surface::textOut(int x, int y, const QString& text)
{
    ensureBitmap();
    if (image_.isNull())
        return;
    QPainter p(&image_);
    p.setFont(font_);
    // The empty rectangle only anchors the text at (x, y); the result grows to the text's extent,
    // which is what the brush fills.
    const QRect cell = p.fontMetrics().boundingRect(QRect(x, y, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
    if (!brushClear_)
        p.fillRect(cell, brush_);
    p.setPen(fontColor_);
    p.drawText(cell, Qt::AlignLeft | Qt::AlignTop, text);
}

void Surface::copyFrom(int dx, int dy, const Surface& src, int x, int y, int w, int h)
{
    ensureBitmap();
    if (image_.isNull() || src.image_.isNull())
        return;
    // Clip the source rectangle to the source, then the target to this surface.
    QRect from = QRect(x, y, w, h).intersected(src.image_.rect());
    QRect to = QRect(QPoint(dx + from.x() - x, dy + from.y() - y), from.size()).intersected(image_.rect());
    // What was cut from the target's left and top is skipped in the source too. Copying 10 pixels
    // from x = 0 to dx = -3 leaves a target of 7 pixels at 0, read from source column 3.
    from = QRect(from.topLeft() + (to.topLeft() - QPoint(dx + from.x() - x, dy + from.y() - y)), to.size());
    if (to.isEmpty())
        return;
    // Four bytes a pixel holds because setImage(), setSize() and ensureBitmap() all store
    // Format_RGB32; whoever changes the picture through image() must keep that format.
    const int bytes = to.width() * 4;
    for (int row = 0; row < to.height(); ++row) {
        const uchar* s = src.image_.constScanLine(from.y() + row) + from.x() * 4;
        uchar* d = image_.scanLine(to.y() + row) + to.x() * 4;
        std::memmove(d, s, static_cast<size_t>(bytes));
    }
}

QRgb Surface::transparentColor() const
{
    if (image_.isNull())
        return 0;
    // The bottom-left pixel names the colour, with its alpha byte masked off so that it compares
    // as plain RGB.
    return image_.pixel(0, image_.height() - 1) & 0xFFFFFF;
}

} // namespace platform
