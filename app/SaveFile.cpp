#include "app/SaveFile.h"

#include "platform/AppError.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using platform::AppError;

SaveData readSaveData(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("%1 を読み込めません (%2)").arg(path, file.errorString()));
    const QString text = QString::fromLatin1(file.readAll());
    // Lines may end in CR LF, a lone CR or a lone LF; the last may lack its end.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() < 6)
        throw AppError(QStringLiteral("%1 の行が足りません (%2 行、6 行必要)").arg(path).arg(lines.size()));

    int32_t values[6];
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        values[i] = lines[i].trimmed().toInt(&ok, 10);
        if (!ok)
            throw AppError(QStringLiteral("%1 の %2 行目 '%3' は整数ではありません")
                               .arg(path)
                               .arg(i + 1)
                               .arg(lines[i]));
    }
    SaveData data;
    data.highScore = values[0];
    data.fullScreen = values[1];
    for (int s = 0; s < 4; ++s)
        data.options[s] = values[2 + s];
    return data;
}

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

void writeSaveData(const QString& path, const SaveData& data)
{
    QByteArray text;
    auto line = [&](int32_t v) { text += QByteArray::number(v) + "\r\n"; };
    line(data.highScore);
    line(data.fullScreen);
    for (int32_t option : data.options)
        line(option != 0 ? 1 : 0);

    // A new file beside the old one, complete and on disk before it replaces
    // the old one: a crash or a full disk never leaves a truncated save file.
    const QByteArray target = QFile::encodeName(writeTarget(path));
    if (!mayReplace(target))
        throw AppError(QStringLiteral("%1 に書き込めません (%2)").arg(path, systemError()));
    QByteArray temp = target + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        throw AppError(QStringLiteral("%1 に書き込めません (%2)").arg(path, systemError()));
    // mkstemp makes the file private; keep the mode the save file had.
    struct stat old {};
    if (::stat(target.constData(), &old) == 0) {
        ::fchmod(fd, old.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    const QString reason = written ? QString() : systemError();
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.constData(), target.constData()) != 0) {
        const QString why = !reason.isEmpty() ? reason : systemError();
        ::unlink(temp.constData());
        throw AppError(QStringLiteral("%1 に書き込めません (%2)").arg(path, why));
    }
}
