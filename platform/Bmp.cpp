/*
 * Loads a bitmap from one stream in two consecutive reads, the head first and the remainder after
 * the header check, then has Qt decode the joined bytes.
 */
#include "platform/Bmp.h"

#include "platform/AppError.h"
#include "platform/BmpCheck.h"
#include "platform/PictureFile.h"

#include <algorithm>

namespace platform {
namespace {

// Continues from the stream's current position, so the order of calls matters. Fewer bytes than
// asked for raise AppError, and no partly filled array is returned.
QByteArray readSome(std::FILE* stream, std::int64_t bytes, const QString& path)
{
    QByteArray data(static_cast<qsizetype>(bytes), Qt::Uninitialized);
    if (std::fread(data.data(), 1, static_cast<size_t>(bytes), stream) != static_cast<size_t>(bytes))
        throw AppError(QStringLiteral("%1 を最後まで読み込めません").arg(path));
    return data;
}

} // namespace

QImage readBmp(const QString& path)
{
    const PictureFile file = openPictureFile(path);
    const QByteArray head = readSome(file.stream.get(), std::min(file.size, BmpHeadBytes), path);
    const std::int64_t needed = checkBmpHeader(head, file.size, path);
    const QByteArray data = head + readSome(file.stream.get(), needed - head.size(), path);
    QImage picture;
    if (!picture.loadFromData(data, "BMP"))
        throw AppError(QStringLiteral("%1 はビットマップとして読み込めません").arg(path));
    return picture.convertToFormat(QImage::Format_RGB32);
}

} // namespace platform
