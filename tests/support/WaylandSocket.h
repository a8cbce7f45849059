#pragma once

#include <QFile>
#include <QString>

#include <cstdint>
#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

// A Unix socket at a Wayland display's path, with what answers on it.
enum class WaylandPeer {
    Compositor, // answers the display's sync as a compositor does
    Mute,       // takes the connection and says nothing
    HangsUp,    // takes the connection and closes it at once
    Gone,       // the file a compositor that has gone leaves: refuses the connection
};

class WaylandSocket {
public:
    WaylandSocket(const QString& path, WaylandPeer peer) : peer_(peer)
    {
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(), name.size());
        ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        if (peer == WaylandPeer::Gone) {
            hangUp();
            return;
        }
        ::listen(listener_, 16);
        if (peer != WaylandPeer::Mute)
            server_ = std::thread([this] { serve(); });
    }
    ~WaylandSocket() { hangUp(); }
    WaylandSocket(const WaylandSocket&) = delete;
    WaylandSocket& operator=(const WaylandSocket&) = delete;

    // Stops answering and closes the socket: a client still waiting on it
    // sees the connection end.
    void hangUp()
    {
        if (server_.joinable()) {
            const std::uint64_t one = 1;
            (void)!::write(stop_, &one, sizeof one);
            server_.join();
        }
        for (int* fd : {&listener_, &stop_})
            if (*fd >= 0)
                ::close(*fd);
        listener_ = stop_ = -1;
    }

private:
    void serve()
    {
        pollfd ready[2] = {{listener_, POLLIN, 0}, {stop_, POLLIN, 0}};
        while (::poll(ready, 2, -1) > 0 && !(ready[1].revents & POLLIN)) {
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            if (peer_ == WaylandPeer::Compositor)
                answerSync(client);
            ::close(client);
        }
    }

    // Reads wl_display.sync and answers as libwayland-server does: the
    // callback's done event, then the display's delete_id of the callback.
    static void answerSync(int client)
    {
        std::uint32_t request[3];
        if (::recv(client, request, sizeof request, MSG_WAITALL) != static_cast<ssize_t>(sizeof request))
            return;
        const std::uint32_t callback = request[2];
        const std::uint32_t answer[6] = {callback, 12u << 16, 1, 1, (12u << 16) | 1u, callback};
        (void)!::send(client, answer, sizeof answer, MSG_NOSIGNAL);
    }

    WaylandPeer peer_;
    int listener_ = -1;
    int stop_ = ::eventfd(0, EFD_CLOEXEC);
    std::thread server_;
};
