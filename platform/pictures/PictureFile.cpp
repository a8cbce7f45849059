/*
 * Opens a picture as a stream that closes itself, paired with its size, and words the refusal of
 * an oversized one.
 */
#include "platform/pictures/PictureFile.h"

#include "platform/core/AppError.h"
#include "platform/core/RegularFile.h"
#include "platform/pictures/PictureLimits.h"

#include <QCoreApplication>

namespace platform {

PictureFile openPictureFile(const QString& path)
{
    RegularFile file = openRegularFile(path);
    const std::int64_t size = file.size();
    return {std::unique_ptr<std::FILE, FileCloser>(file.intoStream()), size};
}

void refuseTooLarge(const QString& path, std::int64_t bytes)
{
    // All three strings go into one arg call, so a "%2" within the path is not taken for a
    // placeholder.
    throw AppError(
        QCoreApplication::translate("PictureFile", "%1 は画像として大きすぎます (%2 MB。読み込めるのは %3 MB まで)")
            .arg(path, QString::number(bytes / (1024 * 1024)),
                 QString::number(MaxPictureFileBytes / (1024 * 1024))));
}

} // namespace platform
