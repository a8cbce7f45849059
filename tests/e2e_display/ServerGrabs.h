#pragma once

#include <QByteArray>

#include <atomic>
#include <thread>

typedef struct _XDisplay Display;

// Counts the server grabs any client of a display asks for while it lives,
// through the X server's RECORD extension. A client that grabs the server
// and is then stopped freezes every other client until it goes on.
class ServerGrabs {
public:
    explicit ServerGrabs(const QByteArray& display);
    ~ServerGrabs();
    ServerGrabs(const ServerGrabs&) = delete;
    ServerGrabs& operator=(const ServerGrabs&) = delete;

    bool ok() const { return recording_.joinable(); }
    // Stops recording; the grabs asked for until then.
    int count();

private:
    Display* control_ = nullptr;
    Display* data_ = nullptr;
    unsigned long context_ = 0;
    std::atomic<int> grabs_{0};
    std::thread recording_;
};
