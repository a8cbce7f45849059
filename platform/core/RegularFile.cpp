/*
 * Opens files for reading only when they are regular ones, and reads them up to a limit. The type
 * is checked on the open descriptor rather than on the name, so the file checked is the file read.
 * RegularFile owns that descriptor until it is destroyed, moved from or turned into a stream.
 * Failures leave as AppError.
 */
#include "platform/core/RegularFile.h"

#include "platform/core/AppError.h"
#include "platform/core/DefaultData.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

// Reads errno, so it belongs directly after the failed call.
QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Empty for a regular file, else why it is refused.
QString whyNotRegular(const QString& path, mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return QCoreApplication::translate("RegularFile", "%1 はフォルダです").arg(path);
    return QCoreApplication::translate("RegularFile",
                                       "%1 は普通のファイルではありません (パイプや装置からは読み込めません)")
        .arg(path);
}

QString tooLarge(const QString& path, std::int64_t maxBytes)
{
    return QCoreApplication::translate("RegularFile", "%1 は大きすぎます (%2 バイトを超えています)")
        .arg(path, QString::number(maxBytes));
}

} // namespace

RegularFile::RegularFile(QString path, int fd, std::int64_t size) : path_(std::move(path)), fd_(fd), size_(size) {}

// The source is left with -1, so that just one of the two objects closes the descriptor.
RegularFile::RegularFile(RegularFile&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)), size_(other.size_)
{
}

RegularFile::~RegularFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// Reads on from the current position until `count` bytes or the end of the file. With a large
// `count`, a file of 100000 bytes arrives as 65536, then 34464, then 0, which ends the loop.
QByteArray RegularFile::read(std::int64_t count)
{
    // The size is where the buffer starts, not a promise: the file may have grown.
    constexpr std::int64_t kChunk = 64 * 1024;
    QByteArray bytes;
    bytes.reserve(qsizetype(std::min(count, size_ + 1)));
    while (bytes.size() < count) {
        const std::int64_t at = bytes.size();
        const std::int64_t want = std::min(kChunk, count - at);
        bytes.resize(qsizetype(at + want));
        const ssize_t got = ::read(fd_, bytes.data() + at, std::size_t(want));
        if (got < 0 && errno == EINTR) {
            // The array's size doubles as the read position, so the unfilled part must go before
            // the next try.
            bytes.resize(qsizetype(at));
            continue;
        }
        if (got < 0)
            throw AppError(
                QCoreApplication::translate("RegularFile", "%1 を読み込めません (%2)").arg(path_, systemError()));
        bytes.resize(qsizetype(at + got));
        if (got == 0)
            break;
    }
    return bytes;
}

std::FILE* RegularFile::intoStream()
{
    std::FILE* stream = ::fdopen(fd_, "rb");
    if (!stream)
        throw AppError(QCoreApplication::translate("RegularFile", "%1 を開けません (%2)").arg(path_, systemError()));
    // The stream now closes the descriptor. Had fdopen failed, it would still belong to this
    // object.
    fd_ = -1;
    return stream;
}

RegularFile openRegularFile(const QString& named)
{
    if (named.isEmpty())
        throw AppError(QCoreApplication::translate("RegularFile", "ファイル名がありません"));
    const QString path = readablePath(named);
    const auto cannotOpen = [&] {
        return QCoreApplication::translate("RegularFile", "%1 を開けません (%2)").arg(path, systemError());
    };
    // Not waiting for a FIFO's writer: what the file is shows only once it is open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw AppError(cannotOpen());
    // Takes ownership before the checks, so that each throw below closes the descriptor. The size
    // is filled in once it is known.
    RegularFile file(path, fd, 0);
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        throw AppError(cannotOpen());
    if (const QString why = whyNotRegular(path, info.st_mode); !why.isEmpty())
        throw AppError(why);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file.size_ = info.st_size;
    return file;
}

QByteArray readRegularFile(const QString& path, std::int64_t maxBytes)
{
    RegularFile file = openRegularFile(path);
    if (file.size() > maxBytes)
        throw AppError(tooLarge(path, maxBytes));
    // One byte beyond the limit is asked for, to notice a file that holds more than its reported
    // size: with a limit of 10, an eleventh byte means too large.
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        throw AppError(tooLarge(path, maxBytes));
    return bytes;
}

void refuseNonRegularFile(const QString& path)
{
    // Looks at the path exactly as given, without readablePath and without opening it. An empty or
    // missing path passes.
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return;
    if (const QString why = whyNotRegular(path, info.st_mode); !why.isEmpty())
        throw AppError(why);
}

} // namespace platform
