#include "platform/core/WorkingDirectory.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// One open handle per directory met: the /proc name stays valid as long as
// the program runs, wherever its working directory goes meanwhile.
struct Handle {
    int fd = -1;
    dev_t device = 0;
    ino_t inode = 0;
};

QString throughProc()
{
    static Handle handle;
    struct stat here {};
    if (::stat(".", &here) != 0)
        return QDir::currentPath();
    if (handle.fd < 0 || handle.device != here.st_dev || handle.inode != here.st_ino) {
        const int fd = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return QDir::currentPath();
        if (handle.fd >= 0)
            ::close(handle.fd);
        handle = {fd, here.st_dev, here.st_ino};
    }
    // By the process's number rather than "self", so that a program the game
    // starts (the help page's browser) reaches it too.
    return QStringLiteral("/proc/%1/fd/%2").arg(::getpid()).arg(handle.fd);
}

} // namespace

QString workingDirectory()
{
    char raw[PATH_MAX];
    if (::getcwd(raw, sizeof raw) == nullptr)
        return QDir::currentPath();
    const QString path = QFile::decodeName(raw);
    return QFile::encodeName(path) == QByteArray(raw) ? path : throughProc();
}

} // namespace platform
