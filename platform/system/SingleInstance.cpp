#include "platform/system/SingleInstance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

const QString kLockName = QStringLiteral("TavrelonKDQ.lock");
// The first game takes the lock before it listens: a start in that moment
// tries again for a while rather than take the game for dead.
constexpr int kConnectTries = 50;
constexpr int kConnectWaitMs = 100;

// The directory by its own name, byte for byte: the same for every start on
// it however it was named, and apart from every other directory.
QByteArray ownName(const QString& dataDir)
{
    const QByteArray named = QFile::encodeName(dataDir);
    char resolved[PATH_MAX];
    return ::realpath(named.constData(), resolved) ? QByteArray(resolved) : named;
}

QString socketName(const QByteArray& directory)
{
    return QStringLiteral("tavrelon-") +
           QString::fromLatin1(QCryptographicHash::hash(directory, QCryptographicHash::Sha256).toHex().left(32));
}

// A folder only this user can enter: no one else can put a socket there for
// a later start to talk to.
bool isPrivateFolder(const QByteArray& path, bool followLink)
{
    struct stat st {};
    const int got = followLink ? ::stat(path.constData(), &st) : ::lstat(path.constData(), &st);
    return got == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

} // namespace

QStringList SingleInstance::socketFolders(bool make)
{
    QStringList folders;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/') && QFile::encodeName(QFile::decodeName(runtime)) == runtime &&
        isPrivateFolder(runtime, true))
        folders << QFile::decodeName(runtime);
    const QByteArray own = QFile::encodeName(QDir::tempPath()) + "/tavrelon-" + QByteArray::number(::geteuid());
    if (make)
        ::mkdir(own.constData(), 0700);
    if (isPrivateFolder(own, false))
        folders << QFile::decodeName(own);
    return folders;
}

SingleInstance::SingleInstance(const QString& dataDir)
    : lock_(QDir(dataDir).filePath(kLockName))
{
    const QByteArray directory = ownName(dataDir);
    shownLock_ = QDir(QFile::decodeName(directory)).filePath(kLockName);
    name_ = socketName(directory);
    // A lock whose process has gone is stale however young it is.
    lock_.setStaleLockTime(0);
    first_ = lock_.tryLock(0) || lock_.error() != QLockFile::LockFailedError;
}

SingleInstance::~SingleInstance()
{
    server_.reset();
    if (lock_.isLocked())
        lock_.unlock();
}

SingleInstance::Holder SingleInstance::holder() const
{
    Holder holder;
    QString application;
    if (first_ || !lock_.getLockInfo(&holder.pid, &holder.host, &application) ||
        holder.host == QSysInfo::machineHostName())
        return {};
    return holder;
}

bool SingleInstance::askFirstToComeForward()
{
    const QStringList folders = socketFolders(false);
    for (int tries = 0; tries < kConnectTries; ++tries) {
        for (const QString& folder : folders) {
            QLocalSocket socket;
            socket.connectToServer(QDir(folder).filePath(name_));
            if (socket.waitForConnected(kConnectWaitMs)) {
                socket.write("raise\n");
                const bool sent = socket.waitForBytesWritten(1000);
                socket.disconnectFromServer();
                return sent;
            }
        }
        QThread::msleep(kConnectWaitMs);
    }
    return false;
}

QString SingleInstance::onComeForward(std::function<void()> handler)
{
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QStringList failures;
    const auto listenIn = [&](const QString& folder) {
        const QString path = QDir(folder).filePath(name_);
        // Holding the lock, this game owns the name: a socket file under it was
        // left by a game that was killed.
        QLocalServer::removeServer(path);
        if (server_->listen(path))
            return true;
        failures << path + QStringLiteral(": ") + server_->errorString();
        return false;
    };
    const QStringList present = socketFolders(false);
    bool listening = std::any_of(present.begin(), present.end(), listenIn);
    // The player's folder in the temporary folder is made only when no other will do.
    if (!listening) {
        const QStringList made = socketFolders(true);
        listening = !made.isEmpty() && !present.contains(made.last()) && listenIn(made.last());
    }
    if (listening) {
        QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this, handler] {
            while (QLocalSocket* socket = server_->nextPendingConnection()) {
                QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                handler();
            }
        });
        return {};
    }
    server_.reset();
    if (failures.isEmpty())
        return QCoreApplication::translate("SingleInstance", "自分だけが入れるフォルダーがありません (%1)")
            .arg(QDir::tempPath());
    return failures.join(QStringLiteral("; "));
}

} // namespace platform
