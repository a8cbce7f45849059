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
#include <QThread>
#include <algorithm>
#include <optional>

namespace platform {
namespace {

QByteArray readSome(std::FILE* stream, std::int64_t bytes, const QString& path)
{
    QByteArray data(static_cast<qsizetype>(bytes), Qt::Uninitialized);
    if (std::fread(data.data(), 1, static_cast<size_t>(bytes), stream) != static_cast<size_t>(bytes))
        throw AppError(QCoreApplication::translate("PictureReader", "%1 を最後まで読み込めません").arg(path));
    return data;
}

bool onUiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Takes `bytes` from the picture budget, waiting for other decodes to give
// theirs back; a decode that could never fit is refused with `refusal`. The
// UI thread never waits: one that does not fit beside the others now is
// refused as well.
template <typename Refusal>
PictureBudget::Grant reserve(std::int64_t bytes, std::stop_token stop, Refusal refusal)
{
    PictureBudget& budget = PictureBudget::shared();
    if (!budget.fits(bytes))
        refusal(beyondBudget(bytes));
    if (!onUiThread())
        return budget.take(bytes, std::move(stop));
    std::optional<PictureBudget::Grant> grant = budget.tryTake(bytes);
    if (!grant)
        refusal(budgetBusy(bytes));
    return std::move(*grant);
}

// `shown` of a picture of `size` from its top-left corner; the whole of it
// when `shown` is empty.
QRect shownPart(QSize size, QSize shown)
{
    const QRect whole(QPoint(0, 0), size);
    return shown.isEmpty() ? whole : whole.intersected(QRect(QPoint(0, 0), shown));
}

// One of the game's own bitmaps through Qt, `shown` of it kept. The header is
// checked before the rest is read, and only the bytes the picture takes are
// read; what Qt holds on the way (the file's bytes, its picture, the picture
// in colour and the part kept) is taken from the budget first.
DataPicture readDataBmp(const PictureFile& file, const QString& path, QSize shown)
{
    const QByteArray head = readSome(file.stream.get(), std::min(file.size, BmpHeadBytes), path);
    const BmpHeader header = checkBmpHeader(head, file.size, path);
    const QRect part = shownPart(QSize(int(header.width), int(header.height)), shown);
    const std::int64_t pixels = header.width * header.height;
    const std::int64_t bytes = header.end + pixels * (4 + 4) + std::int64_t(part.width()) * part.height() * 4;
    const auto grant = reserve(bytes, {}, [&](const QString& reason) { refuseBitmap(path, reason); });
    QImage picture;
    {
        const QByteArray data = head + readSome(file.stream.get(), header.end - head.size(), path);
        if (!picture.loadFromData(data, "BMP"))
            throw AppError(QCoreApplication::translate("PictureReader", "%1 はビットマップとして読み込めません").arg(path));
    }
    picture = picture.convertToFormat(QImage::Format_RGB32);
    if (part != picture.rect())
        picture = picture.copy(part);
    return {picture, header.bits};
}

// The square's edges in the part of a JPEG decoded at 1/`denominator`,
// between its pixels.
QRectF squareAtScale(const QRect& square, int denominator)
{
    return QRectF(QPointF(square.topLeft()) / denominator - scaledRegion(square, denominator).topLeft(),
                  QSizeF(square.size()) / denominator);
}

// `shown` of one of the game's own JPEGs as stored, within the limits of its
// data pictures and the budget.
QImage decodeStored(JpegPicture& jpeg, QSize shown)
{
    const QSize size = jpeg.shownSize();
    if (!pictureSizeFits(size.width(), size.height()))
        throw jpeg.refusal(QCoreApplication::translate("PictureReader", "大きさ %1×%2 は扱えません")
                               .arg(size.width())
                               .arg(size.height()));
    const QRect part = shownPart(jpeg.storedSize(), shown);
    const auto grant = reserve(jpeg.storedBytes(part), {}, [&](const QString& reason) { throw jpeg.refusal(reason); });
    return jpeg.readStored(part);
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

DataPicture readDataPicture(const QString& path, QSize shown)
{
    const PictureFile file = openPictureFile(path);
    if (path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) || path.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive))
    {
        JpegPicture jpeg(file.stream.get(), path);
        return {decodeStored(jpeg, shown)};
    }
    return readDataBmp(file, path, shown);
}

QImage decodeJpeg(const QByteArray& data, const QString& name)
{
    JpegPicture jpeg(data, name);
    return decodeStored(jpeg, {});
}

} // namespace platform
