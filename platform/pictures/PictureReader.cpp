#include "platform/pictures/PictureReader.h"

#include "platform/core/AppError.h"
#include "platform/pictures/Bitmap.h"
#include "platform/pictures/BmpCheck.h"
#include "platform/pictures/Downscale.h"
#include "platform/pictures/Heif.h"
#include "platform/pictures/Jpeg.h"
#include "platform/pictures/PictureBudget.h"
#include "platform/pictures/PictureFile.h"
#include "platform/pictures/PictureFormat.h"
#include "platform/pictures/PictureLimits.h"
#include "platform/pictures/Png.h"
#include "platform/pictures/Webp.h"

#include <QCoreApplication>
#include <algorithm>

namespace platform {
namespace {

QByteArray readSome(std::FILE* stream, std::int64_t bytes, const QString& path)
{
    QByteArray data(static_cast<qsizetype>(bytes), Qt::Uninitialized);
    if (std::fread(data.data(), 1, static_cast<size_t>(bytes), stream) != static_cast<size_t>(bytes))
        throw AppError(QCoreApplication::translate("PictureReader", "%1 を最後まで読み込めません").arg(path));
    return data;
}

// One of the game's own bitmaps through Qt, whole. The header is checked
// before the rest is read, and only the bytes the picture takes are read, so
// a huge file costs no more than its picture.
DataPicture readDataBmp(const PictureFile& file, const QString& path)
{
    const QByteArray head = readSome(file.stream.get(), std::min(file.size, BmpHeadBytes), path);
    const BmpHeader header = checkBmpHeader(head, file.size, path);
    const QByteArray data = head + readSome(file.stream.get(), header.end - head.size(), path);
    QImage picture;
    if (!picture.loadFromData(data, "BMP"))
        throw AppError(QCoreApplication::translate("PictureReader", "%1 はビットマップとして読み込めません").arg(path));
    return {picture.convertToFormat(QImage::Format_RGB32), header.bits};
}

// Takes `bytes` from the picture budget, waiting for other decodes to give
// theirs back; a decode that could never fit is refused with `refusal`.
template <typename Refusal>
PictureBudget::Grant reserve(std::int64_t bytes, std::stop_token stop, Refusal refusal)
{
    PictureBudget& budget = PictureBudget::shared();
    if (!budget.fits(bytes))
        refusal(beyondBudget(bytes));
    return budget.take(bytes, std::move(stop));
}

// The square's edges in the part of a JPEG decoded at 1/`denominator`,
// between its pixels.
QRectF squareAtScale(const QRect& square, int denominator)
{
    return QRectF(QPointF(square.topLeft()) / denominator - scaledRegion(square, denominator).topLeft(),
                  QSizeF(square.size()) / denominator);
}

// One of the game's own JPEGs whole and as stored, within the limits of its
// data pictures.
QImage decodeStored(JpegPicture& jpeg)
{
    const QSize size = jpeg.shownSize();
    if (!pictureSizeFits(size.width(), size.height()))
        throw jpeg.refusal(QCoreApplication::translate("PictureReader", "大きさ %1×%2 は扱えません")
                               .arg(size.width())
                               .arg(size.height()));
    return jpeg.readStored();
}

} // namespace

bool namesBitmap(const QString& path) { return path.right(4).toUpper() == QLatin1String(".BMP"); }

// The header is read on opening, the picture when asked for.
struct PictureReader::Source {
    PictureFile file;
    std::unique_ptr<JpegPicture> jpeg;
    std::unique_ptr<BitmapPicture> bitmap;
    std::unique_ptr<ScaledPicture> scaled;
    QString path;

    [[noreturn]] void refuse(const QString& reason) const
    {
        if (jpeg)
            throw jpeg->refusal(reason);
        if (scaled)
            scaled->refuse(reason);
        refuseBitmap(path, reason);
    }
};

namespace {

// The first bytes of a file, the file left where it was.
QByteArray headOf(std::FILE* stream)
{
    QByteArray head(PictureFormatHeadBytes, Qt::Uninitialized);
    head.resize(qsizetype(std::fread(head.data(), 1, size_t(head.size()), stream)));
    std::rewind(stream);
    return head;
}

} // namespace

PictureReader::PictureReader(const QString& path) : source_(std::make_unique<Source>())
{
    source_->path = path;
    source_->file = openPictureFile(path);
    std::FILE* stream = source_->file.stream.get();
    // The content says what a file is, whatever its name; a name ending in
    // ".bmp" keeps the bitmap's own message for what is no picture at all.
    const QByteArray head = headOf(stream);
    const PictureFormat format = pictureFormatOf(head);
    if (format == PictureFormat::Bmp || (format == PictureFormat::Unknown && namesBitmap(path))) {
        source_->bitmap = std::make_unique<BitmapPicture>(stream, source_->file.size, path);
        return;
    }
    if (format != PictureFormat::Jpeg && format != PictureFormat::Png && format != PictureFormat::Webp
        && format != PictureFormat::Heif && format != PictureFormat::Avif)
        refuseFormat(path, format, head);
    // libjpeg and libpng read on until the picture is complete, over whatever
    // the file holds; WebP and HEIF files are read whole.
    if (source_->file.size > MaxPictureFileBytes)
        refuseTooLarge(path, source_->file.size);
    if (format == PictureFormat::Jpeg)
        source_->jpeg = std::make_unique<JpegPicture>(stream, path);
    else if (format == PictureFormat::Png)
        source_->scaled = std::make_unique<PngPicture>(stream, path);
    else if (format == PictureFormat::Webp)
        source_->scaled = std::make_unique<WebpPicture>(stream, source_->file.size, path);
    else
        source_->scaled = std::make_unique<HeifPicture>(stream, source_->file.size, format, path);
}

PictureReader::~PictureReader() = default;

QSize PictureReader::size() const
{
    if (source_->scaled)
        return source_->scaled->size();
    return source_->jpeg ? source_->jpeg->shownSize() : source_->bitmap->size();
}

QImage PictureReader::read(const QRect& region, int denominator, std::stop_token stop)
{
    const auto refuse = [this](const QString& reason) { source_->refuse(reason); };
    if (source_->bitmap) {
        const auto grant = reserve(source_->bitmap->readBytes(region, denominator), stop, refuse);
        return source_->bitmap->read(region, denominator, stop);
    }
    if (source_->scaled) {
        const QRect wanted = region.intersected(QRect(QPoint(0, 0), size()));
        if (wanted.isEmpty())
            return {};
        const QRect part = scaledRegion(wanted, denominator);
        const auto grant = reserve(source_->scaled->wholeBytes(denominator) + std::int64_t(part.width()) * part.height() * 4,
                                   stop, refuse);
        return source_->scaled->readWhole(denominator, stop).copy(part);
    }
    const auto grant = reserve(source_->jpeg->readBytes(region, denominator), stop, refuse);
    return source_->jpeg->readShown(region, denominator, stop);
}

QImage PictureReader::readWhole(int denominator, std::stop_token stop)
{
    return read(QRect(QPoint(0, 0), size()), denominator, std::move(stop));
}

QImage PictureReader::readSquare(const QRect& square, int side, std::stop_token stop)
{
    const auto refuse = [this](const QString& reason) { source_->refuse(reason); };
    if (source_->bitmap) {
        const auto grant = reserve(source_->bitmap->squareBytes(side), stop, refuse);
        return source_->bitmap->readSquare(square, side, stop);
    }
    const int denominator = coarsestDenominator(square.size(), QSize(side, side));
    if (source_->scaled) {
        const std::int64_t bytes = source_->scaled->wholeBytes(denominator) + SquareAverager::bytes(side)
            + std::int64_t(side) * side * 4;
        const auto grant = reserve(bytes, stop, refuse);
        const QImage whole = source_->scaled->readWhole(denominator, stop);
        return downscaleSquare(whole, QRectF(QPointF(square.topLeft()) / denominator, QSizeF(square.size()) / denominator),
                               side);
    }
    // The part decoded, then averaged down to the square.
    const std::int64_t bytes = source_->jpeg->readBytes(square, denominator) + SquareAverager::bytes(side)
        + std::int64_t(side) * side * 4;
    const auto grant = reserve(bytes, stop, refuse);
    const QImage part = source_->jpeg->readShown(square, denominator, stop);
    return downscaleSquare(part, squareAtScale(square, denominator), side);
}

int coarsestDenominator(QSize shown, QSize atLeast)
{
    int denominator = 8;
    while (denominator > 1
           && (shown.width() / denominator < atLeast.width() || shown.height() / denominator < atLeast.height()))
        denominator /= 2;
    return denominator;
}

QImage readStagePicture(const QString& path, framing::Frame frame, int stage, std::stop_token stop)
{
    PictureReader reader(path);
    const QSize shown = reader.size();
    if (framing::tooSmallToFrame(shown, stage))
        return reader.read(QRect(0, 0, stage, stage), 1, std::move(stop));
    return reader.readSquare(framing::clamped(frame, shown, stage).rect(), stage, std::move(stop));
}

PicturePreview readPicturePreview(const QString& path, QSize bound, std::stop_token stop)
{
    PictureReader reader(path);
    const QSize shown = reader.size();
    // A bitmap of ordinary size is shown from all its pixels, as the dialog
    // weighs its frame from the preview; a huge one at a scale, as a JPEG is.
    const bool whole = namesBitmap(path) && std::int64_t(shown.width()) * shown.height() <= MaxWholeBitmapPreviewPixels;
    return {reader.readWhole(whole ? 1 : coarsestDenominator(shown, bound), std::move(stop)), shown};
}

DataPicture readDataPicture(const QString& path)
{
    const PictureFile file = openPictureFile(path);
    if (path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) || path.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive))
    {
        JpegPicture jpeg(file.stream.get(), path);
        return {decodeStored(jpeg)};
    }
    return readDataBmp(file, path);
}

QImage decodeJpeg(const QByteArray& data, const QString& name)
{
    JpegPicture jpeg(data, name);
    return decodeStored(jpeg);
}

} // namespace platform
