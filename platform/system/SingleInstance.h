#pragma once

#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

namespace platform {

// One game per data directory: a second start would work on the same files
// and, quitting later, write its own save over the first one's. The first
// game holds a lock in the directory and listens on a local socket named
// after it; a later start finds the lock, asks the first to come forward
// and leaves without having touched anything.
class SingleInstance {
public:
    explicit SingleInstance(const QString& dataDir);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process is the directory's game. A directory where no
    // lock can be written at all (read-only) cannot be shared badly either.
    bool first() const { return first_; }
    QString lockFile() const { return lock_.fileName(); }
    // For the second start: asks the first game to come forward; false when
    // it did not answer.
    bool askFirstToComeForward();
    // For the first game: what it does when a later start asks.
    void onComeForward(std::function<void()> handler);

private:
    QLockFile lock_;
    QString name_;
    bool first_ = false;
    std::unique_ptr<QLocalServer> server_;
};

} // namespace platform
