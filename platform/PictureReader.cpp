#include "platform/PictureReader.h"

#include "platform/AppError.h"
#include "platform/BmpCheck.h"
#include "platform/Downscale.h"
#include "platform/Jpeg.h"
#include "platform/PictureFile.h"

#include <algorithm>

namespace platform {
namespace {

QByteArray readSome(std::FILE* stream, std::int64_t bytes, const QString& path)
{
    QByteArray data(static_cast<qsizetype>(bytes), Qt::Uninitialized);
    if (std::fread(data.data(), 1, static_cast<size_t>(bytes), stream) != static_cast<size_t>(bytes))
        throw AppError(QStringLiteral("%1 を最後まで読み込めません").arg(path));
    return data;
}

// A bitmap through Qt. The header is checked before the rest is read, and
// only the bytes the picture takes are read, so a huge file costs no more
// than its picture.
QImage readBmp(const PictureFile& file, const QString& path)
{
    const QByteArray head = readSome(file.stream.get(), std::min(file.size, BmpHeadBytes), path);
    const std::int64_t needed = checkBmpHeader(head, file.size, path);
    const QByteArray data = head + readSome(file.stream.get(), needed - head.size(), path);
    QImage picture;
    if (!picture.loadFromData(data, "BMP"))
        throw AppError(QStringLiteral("%1 はビットマップとして読み込めません").arg(path));
    return picture.convertToFormat(QImage::Format_RGB32);
}

// The part of a bitmap, scaled as a JPEG would be.
QImage bitmapPart(const QImage& bitmap, const QRect& region, int denominator)
{
    const QRect wanted = region.intersected(bitmap.rect());
    if (wanted.isEmpty())
        return {};
    if (denominator == 1)
        return bitmap.copy(wanted);
    const QRect scaled = scaledRegion(wanted, denominator);
    const QRect covered = QRect(scaled.topLeft() * denominator, scaled.size() * denominator).intersected(bitmap.rect());
    return bitmap.copy(covered).scaled(scaled.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

bool namesBitmap(const QString& path) { return path.right(4).toUpper() == QLatin1String(".BMP"); }

// A bitmap is read whole on opening; a JPEG only as far as its header.
struct PictureReader::Source {
    PictureFile file;
    std::unique_ptr<JpegPicture> jpeg;
    QImage bitmap;
};

PictureReader::PictureReader(const QString& path) : source_(std::make_unique<Source>())
{
    source_->file = openPictureFile(path);
    if (namesBitmap(path))
        source_->bitmap = readBmp(source_->file, path);
    else
        source_->jpeg = std::make_unique<JpegPicture>(source_->file.stream.get(), path);
}

PictureReader::~PictureReader() = default;

QSize PictureReader::size() const { return source_->jpeg ? source_->jpeg->shownSize() : source_->bitmap.size(); }

QImage PictureReader::read(const QRect& region, int denominator)
{
    return source_->jpeg ? source_->jpeg->readShown(region, denominator) : bitmapPart(source_->bitmap, region, denominator);
}

QImage PictureReader::readWhole(int denominator)
{
    return source_->jpeg ? source_->jpeg->readShownWhole(denominator)
                         : bitmapPart(source_->bitmap, source_->bitmap.rect(), denominator);
}

QImage PictureReader::readSquare(const QRect& square, int side)
{
    if (!source_->jpeg)
        return downscaleSquare(source_->bitmap, square, side);
    const int denominator = coarsestDenominator(square.size(), QSize(side, side));
    const QImage part = read(square, denominator);
    // The square's edges in the part decoded, between its pixels at a scale.
    const QRectF area(QPointF(square.topLeft()) / denominator - scaledRegion(square, denominator).topLeft(),
                      QSizeF(square.size()) / denominator);
    return downscaleSquare(part, area, side);
}

int coarsestDenominator(QSize shown, QSize atLeast)
{
    int denominator = 8;
    while (denominator > 1
           && (shown.width() / denominator < atLeast.width() || shown.height() / denominator < atLeast.height()))
        denominator /= 2;
    return denominator;
}

QImage readStagePicture(const QString& path, framing::Frame frame, int stage)
{
    PictureReader reader(path);
    const QSize shown = reader.size();
    if (framing::tooSmallToFrame(shown, stage))
        return reader.read(QRect(0, 0, stage, stage));
    return reader.readSquare(framing::clamped(frame, shown, stage).rect(), stage);
}

PicturePreview readPicturePreview(const QString& path, QSize bound)
{
    PictureReader reader(path);
    const QSize shown = reader.size();
    // A bitmap is held whole anyway: the preview scales it once, from all its
    // pixels.
    return {reader.readWhole(namesBitmap(path) ? 1 : coarsestDenominator(shown, bound)), shown};
}

QImage readDataPicture(const QString& path)
{
    const PictureFile file = openPictureFile(path);
    if (path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) || path.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive))
        return JpegPicture(file.stream.get(), path).readStored();
    return readBmp(file, path);
}

QImage decodeJpeg(const QByteArray& data, const QString& name) { return JpegPicture(data, name).readStored(); }

} // namespace platform
