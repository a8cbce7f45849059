#include "platform/system/AtomicFile.h"

#include "platform/core/AppError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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
    // A rename cannot put a file over a folder; refused before anything is written.
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    const mode_t bit = st.st_uid == ::geteuid() ? S_IWUSR : st.st_gid == ::getegid() ? S_IWGRP : S_IWOTH;
    if ((st.st_mode & bit) != 0)
        return true;
    errno = EACCES;
    return false;
}

// The new file of a write is hidden and marked as the game's, so that no
// name a player gives a copy (".backup", ".old123") is ever taken for one.
const QByteArray kTemporaryMark = QByteArrayLiteral(".tavrelon-");

QByteArray temporaryTemplate(const QByteArray& target)
{
    const qsizetype slash = target.lastIndexOf('/');
    return target.left(slash + 1) + '.' + target.mid(slash + 1) + kTemporaryMark + "XXXXXX";
}

// What mkstemp() makes of the template for `name`: a dot, the name, the mark
// and six letters or digits.
bool isTemporaryOf(const QString& entry, const QString& name)
{
    constexpr qsizetype kSuffix = 6;
    const QString prefix = QLatin1Char('.') + name + QLatin1String(kTemporaryMark);
    if (entry.size() != prefix.size() + kSuffix || !entry.startsWith(prefix))
        return false;
    for (qsizetype i = entry.size() - kSuffix; i < entry.size(); ++i) {
        const char16_t c = entry[i].unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

} // namespace

PreparedFile::PreparedFile(const QString& path, const QByteArray& bytes)
    : path_(path), target_(QFile::encodeName(writeTarget(path)))
{
    if (!mayReplace(target_))
        throw AppError(QCoreApplication::translate("AtomicFile", "%1 に書き込めません (%2)").arg(path, systemError()));
    QByteArray temp = temporaryTemplate(target_);
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        throw AppError(QCoreApplication::translate("AtomicFile", "%1 に書き込めません (%2)").arg(path, systemError()));
    // mkstemp makes the file private; keep the mode the old file had.
    struct stat old {};
    if (::stat(target_.constData(), &old) == 0) {
        ::fchmod(fd, old.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const QString reason = written ? QString() : systemError();
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const QString why = !reason.isEmpty() ? reason : systemError();
        ::unlink(temp.constData());
        throw AppError(QCoreApplication::translate("AtomicFile", "%1 に書き込めません (%2)").arg(path, why));
    }
    temp_ = temp;
}

PreparedFile::PreparedFile(PreparedFile&& other) noexcept
    : path_(std::move(other.path_)), target_(std::move(other.target_)), temp_(std::exchange(other.temp_, QByteArray()))
{
}

PreparedFile::~PreparedFile()
{
    if (!temp_.isEmpty())
        ::unlink(temp_.constData());
}

void PreparedFile::commit()
{
    if (::rename(temp_.constData(), target_.constData()) != 0)
        throw AppError(QCoreApplication::translate("AtomicFile", "%1 に書き込めません (%2)").arg(path_, systemError()));
    temp_.clear();
}

void writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    PreparedFile(path, bytes).commit();
}

void removeLeftoverTemporaries(const QString& directory, const QStringList& names)
{
    const QDir dir(directory);
    for (const QString& entry : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (std::none_of(names.begin(), names.end(), [&](const QString& name) { return isTemporaryOf(entry, name); }))
            continue;
        // Only the plain file mkstemp makes; a link or a folder of that name is the player's.
        const QByteArray path = QFile::encodeName(dir.filePath(entry));
        struct stat st {};
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(path.constData());
    }
}

} // namespace platform
