/*
 * Turns a path into an open stream and its size, or throws an AppError whose text names the
 * problem for the player. openPictureFile() opens first and asks what the file is afterwards, so
 * the checks and the later reads concern the same file.
 */
#include "platform/PictureFile.h"

#include "platform/AppError.h"
#include "platform/PictureLimits.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

} // namespace

PictureFile openPictureFile(const QString& path)
{
    if (path.isEmpty())
        throw AppError(QStringLiteral("ファイル名がありません"));
    const auto cannotOpen = [&] { return QStringLiteral("%1 を開けません (%2)").arg(path, systemError()); };
    // Not waiting for a FIFO's writer: what the file is shows only once it is open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw AppError(cannotOpen());
    // Until a stream takes it over, the descriptor has no owner, so each refusal closes it here.
    // The message arrives already built, so close() cannot change the errno that cannotOpen()
    // reads.
    const auto refuse = [fd](const QString& message) {
        ::close(fd);
        throw AppError(message);
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        refuse(cannotOpen());
    if (S_ISDIR(info.st_mode))
        refuse(QStringLiteral("%1 はフォルダです").arg(path));
    if (!S_ISREG(info.st_mode))
        refuse(QStringLiteral("%1 は普通のファイルではありません (パイプや装置からは読み込めません)").arg(path));
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // From here the stream closes the descriptor. If fdopen() fails the stream is null and owns
    // nothing, so refuse() still has to close it.
    PictureFile file{std::unique_ptr<std::FILE, FileCloser>(::fdopen(fd, "rb")), info.st_size};
    if (!file.stream)
        refuse(cannotOpen());
    return file;
}

void refuseTooLarge(const QString& path, std::int64_t bytes)
{
    throw AppError(QStringLiteral("%1 は画像として大きすぎます (%2 MB。読み込めるのは %3 MB まで)")
                       .arg(path)
                       .arg(bytes / (1024 * 1024))
                       .arg(MaxPictureFileBytes / (1024 * 1024)));
}

} // namespace platform
