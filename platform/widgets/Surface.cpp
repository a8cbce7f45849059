/*
 * Holds a picture in memory, draws on it and keeps track of what was altered. The bitmap is made
 * only when drawing or the writable image() first needs it; until then just the size is known.
 * image_ is kept in 32-bit RGB, which lets copyFrom compare and copy pixels as whole words.
 * Operations that write pixels report the area to changed(), and takeChanges hands the gathered
 * region to whoever repaints. load also remembers the file's depth, which decides how bmpData
 * writes the picture.
 */
#include "platform/widgets/Surface.h"

#include "platform/core/AppError.h"
#include "platform/pictures/PictureReader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageWriter>
#include <QtEndian>
#include <QPainter>

#include <atomic>
#include <cstring>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Columns [begin, end) of one row.
struct Span {
    int begin, end;
    friend bool operator==(const Span&, const Span&) = default;
};

// The runs where `n` pixels of `from` differ from those of `to`, offset by x;
// runs closer than a few pixels are joined, as one rectangle costs less to
// repaint than many.
std::vector<Span> differingRuns(const quint32* from, const quint32* to, int n, int x)
{
    constexpr int kJoin = 8;
    std::vector<Span> runs;
    for (int i = 0; i < n; ++i) {
        if (from[i] == to[i])
            continue;
        // With a run ending at 11, a difference in column 18 is 7 away and stretches it to 19; one
        // in column 19 is 8 away and starts a new run.
        if (!runs.empty() && x + i - runs.back().end < kJoin)
            runs.back().end = x + i + 1;
        else
            runs.push_back({x + i, x + i + 1});
    }
    return runs;
}

// Rows of runs, top to bottom, as rectangles: rows alike make one rectangle.
class RunRows {
public:
    explicit RunRows(QRegion& region) : region_(region) {}
    void add(int y, std::vector<Span> runs)
    {
        // Equal runs just let the open rectangles grow. If rows 5 to 7 hold [10, 19) and row 8
        // differs, close(8) adds a rectangle at (10, 5), 9 wide and 3 high.
        if (runs == open_)
            return;
        close(y);
        open_ = std::move(runs);
        top_ = y;
    }
    // `bottom` is the first row no longer included. It has to be called once more after the last
    // row, or the rectangles still open are lost.
    void close(int bottom)
    {
        for (const Span& s : open_)
            region_ += QRect(s.begin, top_, s.end - s.begin, bottom - top_);
        open_.clear();
    }

private:
    QRegion& region_;
    std::vector<Span> open_;
    int top_ = 0;
};

// A bitmap of 32 bits per pixel, which Qt's writer does not make: the file
// header, the 40-byte information header, and the rows bottom-up as blue,
// green, red and an unused byte.
QByteArray bmp32(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    constexpr quint32 kHeaders = 14 + 40;
    const quint32 pixelBytes = quint32(rgb.width()) * quint32(rgb.height()) * 4;
    // Zero-filled, so the header fields not set below and the unused byte of each pixel stay 0.
    QByteArray bytes(qsizetype(kHeaders + pixelBytes), '\0');
    auto* out = reinterpret_cast<uchar*>(bytes.data());
    out[0] = 'B';
    out[1] = 'M';
    qToLittleEndian<quint32>(kHeaders + pixelBytes, out + 2);
    qToLittleEndian<quint32>(kHeaders, out + 10);
    qToLittleEndian<quint32>(40, out + 14);
    qToLittleEndian<qint32>(rgb.width(), out + 18);
    // A positive height tells readers that the rows run bottom-up, matching the loop below. Rows
    // of four-byte pixels need no padding.
    qToLittleEndian<qint32>(rgb.height(), out + 22);
    qToLittleEndian<quint16>(1, out + 26);
    qToLittleEndian<quint16>(32, out + 28);
    qToLittleEndian<quint32>(pixelBytes, out + 34);
    // The resolution Qt's writer gives a 24-bit file of the same picture.
    qToLittleEndian<qint32>(rgb.dotsPerMeterX() ? rgb.dotsPerMeterX() : 2834, out + 38);
    qToLittleEndian<qint32>(rgb.dotsPerMeterY() ? rgb.dotsPerMeterY() : 2834, out + 42);
    uchar* row = out + kHeaders;
    for (int y = rgb.height() - 1; y >= 0; --y) {
        const auto* pixel = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x, row += 4) {
            row[0] = uchar(qBlue(pixel[x]));
            row[1] = uchar(qGreen(pixel[x]));
            row[2] = uchar(qRed(pixel[x]));
        }
    }
    return bytes;
}

// Text sizes are given in points at the game's 96 dots per inch.
int pointsToPixels(int points) { return (points * 96 + 36) / 72; }

} // namespace

Surface::Surface(int width, int height) : size_(width, height) {}

void Surface::load(const QString& path, QSize shown)
{
    const DataPicture loaded = readDataPicture(path, shown);
    setImage(loaded.picture);
    // Has to follow setImage, which resets the depth to 24.
    bmpBitsPerPixel_ = loaded.bitsPerPixel == 32 ? 32 : 24;
}

void Surface::loadJpeg(const QByteArray& data, const QString& name)
{
    setImage(decodeJpeg(data, name));
}

QByteArray Surface::bmpData() const
{
    if (bmpBitsPerPixel_ == 32)
        return bmp32(image_);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "BMP");
    // Converted first so that the writer makes a file of 24 bits per pixel.
    if (!writer.write(image_.convertToFormat(QImage::Format_RGB888)))
        throw AppError(QCoreApplication::translate("Surface", "BMP を作れません (%1)").arg(writer.errorString()));
    return bytes;
}

void Surface::setSize(int width, int height)
{
    size_ = QSize(width, height);
    // An existing picture keeps its top-left part: growing adds black, shrinking crops. Without a
    // bitmap only the size is noted, and ensureBitmap later fills it white.
    if (!image_.isNull() && image_.size() != size_) {
        QImage resized(size_, QImage::Format_RGB32);
        resized.fill(Qt::black);
        QPainter p(&resized);
        p.drawImage(0, 0, image_);
        p.end();
        image_ = resized;
        changed(image_.rect());
    }
}

QImage& Surface::image()
{
    ensureBitmap();
    // The caller may write anywhere through the reference, so the whole picture counts as changed.
    // This is noted now, not at the write: a reference kept past takeChanges alters pixels
    // unrecorded.
    changed(image_.rect());
    return image_;
}

quint64 Surface::nextRevision()
{
    static std::atomic<quint64> last{0};
    // fetch_add gives the value before the addition, so the first revision is 1. Relaxed order is
    // enough, as only the numbers have to differ between threads.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

QRegion Surface::takeChanges() { return std::exchange(changes_, QRegion()); }

void Surface::setImage(const QImage& image)
{
    // Drops any alpha. A null image stays null and makes the size empty, so later drawing does
    // nothing until a size or picture is set.
    image_ = image.convertToFormat(QImage::Format_RGB32);
    size_ = image_.size();
    bmpBitsPerPixel_ = 24;
    changed(image_.rect());
}

void Surface::setBrushColor(QColor c)
{
    brush_ = c;
    brushClear_ = false;
}

void Surface::setBrushClear() { brushClear_ = true; }

// Adding half of 72 rounds to the nearest pixel: 10 points give 996 / 72 = 13, 11 points give 1092
// / 72 = 15.
void Surface::setFontPointSize(int points) { font_.setPixelSize(pointsToPixels(points)); }

void Surface::ensureBitmap()
{
    // An empty size leaves the image null, which is why the drawing methods test for null after
    // calling this.
    if (image_.isNull() && !size_.isEmpty()) {
        image_ = QImage(size_, QImage::Format_RGB32);
        image_.fill(Qt::white);
        changed(image_.rect());
    }
}

void Surface::fillRect(int x1, int y1, int x2, int y2)
{
    ensureBitmap();
    if (brushClear_ || image_.isNull())
        return;
    QPainter p(&image_);
    // The right and bottom edges are exclusive: (0, 0, 10, 5) fills columns 0 to 9 and rows 0 to
    // 4. QRect's corner constructor includes its second corner, hence the - 1.
    p.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), brush_);
    changed(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

void Surface::rectangle(int x1, int y1, int x2, int y2)
{
    ensureBitmap();
    if (image_.isNull() || x2 <= x1 || y2 <= y1)
        return;
    QPainter p(&image_);
    if (!brushClear_)
        p.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), brush_);
    // The one-pixel frame lies inside the same exclusive bounds and is drawn even with a clear
    // brush.
    p.fillRect(x1, y1, x2 - x1, 1, pen_);
    p.fillRect(x1, y2 - 1, x2 - x1, 1, pen_);
    p.fillRect(x1, y1, 1, y2 - y1, pen_);
    p.fillRect(x2 - 1, y1, 1, y2 - y1, pen_);
    changed(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

void Surface::textOut(int x, int y, const QString& text)
{
    ensureBitmap();
    if (image_.isNull())
        return;
    QPainter p(&image_);
    p.setFont(font_);
    // Measured from an empty rectangle, the cell starts at (x, y) and takes the text's own size.
    const QRect cell = p.fontMetrics().boundingRect(QRect(x, y, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
    if (!brushClear_)
        p.fillRect(cell, brush_);
    p.setPen(fontColor_);
    p.drawText(cell, Qt::AlignLeft | Qt::AlignTop, text);
    // Glyphs may reach a little past their cell.
    changed(cell.adjusted(-cell.height(), -cell.height(), cell.height(), cell.height()));
}

void Surface::copyFrom(int dx, int dy, const Surface& src, int x, int y, int w, int h)
{
    ensureBitmap();
    if (image_.isNull() || src.image_.isNull())
        return;
    // Clip the source rectangle to the source, then the target to this surface.
    QRect from = QRect(x, y, w, h).intersected(src.image_.rect());
    QRect to = QRect(QPoint(dx + from.x() - x, dy + from.y() - y), from.size()).intersected(image_.rect());
    // Whatever clipping took from the target's left and top is skipped in the source too. Ten
    // columns copied from 0 to -3 leave a target of columns 0 to 6, read from source column 3.
    from = QRect(from.topLeft() + (to.topLeft() - QPoint(dx + from.x() - x, dy + from.y() - y)), to.size());
    if (to.isEmpty())
        return;
    // Only the pixels that differ are written, and they are what changed.
    QRegion copied;
    RunRows rows(copied);
    for (int row = 0; row < to.height(); ++row) {
        const auto* s = reinterpret_cast<const quint32*>(src.image_.constScanLine(from.y() + row)) + from.x();
        // Read through const so that an image sharing its pixels is not duplicated merely for
        // comparing; scanLine below detaches it only once a row differs.
        const auto* d = reinterpret_cast<const quint32*>(std::as_const(image_).constScanLine(to.y() + row)) + to.x();
        std::vector<Span> runs;
        if (std::memcmp(d, s, size_t(to.width()) * 4) != 0)
            runs = differingRuns(s, d, to.width(), to.x());
        if (!runs.empty())
            std::memmove(image_.scanLine(to.y() + row) + to.x() * 4, s, size_t(to.width()) * 4);
        rows.add(to.y() + row, std::move(runs));
    }
    // Closes the rectangles that reach the last row.
    rows.close(to.y() + to.height());
    if (!copied.isEmpty())
        changed(copied);
}

QRgb Surface::transparentColor() const
{
    if (image_.isNull())
        return 0;
    // The alpha byte is masked off, so callers have to compare colours without it.
    return image_.pixel(0, image_.height() - 1) & 0xFFFFFF;
}

} // namespace platform
