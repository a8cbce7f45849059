#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QLocalServer;

namespace platform {

// One game per data directory: a second start would work on the same files
// and, quitting later, write its own save over the first one's. The first
// game holds a lock in the directory and listens on a local socket named
// after it, in a folder only the player can reach; a later start finds the
// lock, asks the first to come forward and leaves without having touched
// anything.
class SingleInstance {
public:
    // `dataDir` is a path that reaches the directory, whatever its name.
    explicit SingleInstance(const QString& dataDir);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process is the directory's game. A directory where no
    // lock can be written at all (read-only) cannot be shared badly either.
    bool first() const { return first_; }
    // The lock file by the directory's own name, for messages.
    QString lockFile() const { return shownLock_; }

    // A lock held by a game on another machine (a home shared over the
    // network): no start here can tell whether that game still runs.
    struct Holder {
        QString host; // empty when the lock is this machine's
        qint64 pid = 0;
    };
    Holder holder() const;

    // For the second start: asks the first game to come forward; false when
    // it did not answer.
    bool askFirstToComeForward();
    // For the first game: what it does when a later start asks. Returns why
    // no later start can reach it, or an empty text when one can.
    QString onComeForward(std::function<void()> handler);

    // Where the socket may live, best first: the session's private runtime
    // folder, else a private folder of the player's own in the temporary
    // folder, made when `make` asks and it is not there. Only folders no one
    // else can reach count.
    static QStringList socketFolders(bool make);

private:
    QLockFile lock_;
    QString shownLock_;
    QString name_;
    bool first_ = false;
    std::unique_ptr<QLocalServer> server_;
};

} // namespace platform
