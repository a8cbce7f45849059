#include "platform/AtomicFile.h"

#include "platform/AppError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Writes all of `bytes` or reports why not; a short write is a failure.
bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// A symbolic link is written through to the file it names, so the link stays.
QString writeTarget(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    return info.exists() ? info.canonicalFilePath() : info.symLinkTarget();
}

// The rename needs only the directory's permission: a file the player made
// read-only is refused here instead, as an open for writing would refuse it.
// Its mode bits count even for root, whom access() lets write anything.
bool mayReplace(const QByteArray& target)
{
    struct stat st {};
    if (::stat(target.constData(), &st) != 0)
        return true; // a new file
    if (::access(target.constData(), W_OK) != 0)
        return false;
    const mode_t bit = st.st_uid == ::geteuid() ? S_IWUSR : st.st_gid == ::getegid() ? S_IWGRP : S_IWOTH;
    if ((st.st_mode & bit) != 0)
        return true;
    errno = EACCES;
    return false;
}

} // namespace

void writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    const QByteArray target = QFile::encodeName(writeTarget(path));
    if (!mayReplace(target))
        throw AppError(QStringLiteral("%1 に書き込めません (%2)").arg(path, systemError()));
    QByteArray temp = target + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        throw AppError(QStringLiteral("%1 に書き込めません (%2)").arg(path, systemError()));
    // mkstemp makes the file private; keep the mode the old file had.
    struct stat old {};
    if (::stat(target.constData(), &old) == 0) {
        ::fchmod(fd, old.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const QString reason = written ? QString() : systemError();
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.constData(), target.constData()) != 0) {
        const QString why = !reason.isEmpty() ? reason : systemError();
        ::unlink(temp.constData());
        throw AppError(QStringLiteral("%1 に書き込めません (%2)").arg(path, why));
    }
}

} // namespace platform
