#include "platform/system/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace platform {
namespace {

const QString kLockName = QStringLiteral("TavrelonKDQ.lock");
// The first game takes the lock before it listens: a start in that moment
// tries again for a while rather than take the game for dead.
constexpr int kConnectTries = 50;
constexpr int kConnectWaitMs = 100;

// The local socket's name: the same for every start on one data directory,
// however it was named.
QString serverName(const QString& dataDir)
{
    const QByteArray path = QFile::encodeName(QDir(dataDir).canonicalPath());
    return QStringLiteral("tavrelon-") +
           QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(32));
}

} // namespace

SingleInstance::SingleInstance(const QString& dataDir)
    : lock_(QDir(dataDir).filePath(kLockName)), name_(serverName(dataDir))
{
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

bool SingleInstance::askFirstToComeForward()
{
    for (int tries = 0; tries < kConnectTries; ++tries) {
        QLocalSocket socket;
        socket.connectToServer(name_);
        if (socket.waitForConnected(kConnectWaitMs)) {
            socket.write("raise\n");
            const bool sent = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return sent;
        }
        if (socket.error() != QLocalSocket::ServerNotFoundError && socket.error() != QLocalSocket::ConnectionRefusedError)
            return false;
        QThread::msleep(kConnectWaitMs);
    }
    return false;
}

void SingleInstance::onComeForward(std::function<void()> handler)
{
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // Holding the lock, this game owns the name: a socket file under it was
    // left by a game that was killed.
    QLocalServer::removeServer(name_);
    server_->listen(name_);
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this, handler] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            handler();
        }
    });
}

} // namespace platform
