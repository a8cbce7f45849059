/*
 * One X connection records X_GrabServer requests on a worker thread while a second one controls
 * it. The constructor waits for recording to begin, and count() ends it before reading the shared
 * atomic total.
 */
#include "tests/e2e_display/ServerGrabs.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>

namespace {

void onRecorded(XPointer closure, XRecordInterceptData* data)
{
    // Start and end notices arrive here too, under other categories; a request's first byte is its
    // major opcode.
    if (data->category == XRecordFromClient && data->data && data->data[0] == X_GrabServer)
        ++*reinterpret_cast<std::atomic<int>*>(closure);
    XRecordFreeData(data);
}

} // namespace

ServerGrabs::ServerGrabs(const QByteArray& display)
{
    control_ = XOpenDisplay(display.constData());
    data_ = XOpenDisplay(display.constData());
    int major = 0, minor = 0;
    // Returning before the thread starts leaves ok() false.
    if (!control_ || !data_ || !XRecordQueryVersion(control_, &major, &minor))
        return;
    XRecordRange* range = XRecordAllocRange();
    range->core_requests.first = X_GrabServer;
    range->core_requests.last = X_GrabServer;
    XRecordClientSpec clients = XRecordAllClients;
    context_ = XRecordCreateContext(control_, 0, &clients, 1, &range, 1);
    XFree(range);
    // The server must know the context before the other connection names it.
    XSync(control_, False);
    if (!context_)
        return;
    // Enabling blocks until the context is disabled from the other connection.
    recording_ = std::thread([this] {
        XRecordEnableContext(data_, context_, onRecorded, reinterpret_cast<XPointer>(&grabs_));
    });
    // Recording has begun once the server lists the context as enabled.
    for (;;) {
        XRecordState* state = nullptr;
        if (!XRecordGetContext(control_, context_, &state))
            break;
        const bool enabled = state->enabled;
        XRecordFreeState(state);
        if (enabled)
            break;
        std::this_thread::yield();
    }
}

int ServerGrabs::count()
{
    if (recording_.joinable()) {
        // Disabling ends the blocked call, so the join can finish; a second count() skips this.
        XRecordDisableContext(control_, context_);
        XSync(control_, False);
        recording_.join();
    }
    return grabs_;
}

ServerGrabs::~ServerGrabs()
{
    // The thread uses data_ and the context, so it is joined before either is released.
    count();
    if (context_)
        XRecordFreeContext(control_, context_);
    if (data_)
        XCloseDisplay(data_);
    if (control_)
        XCloseDisplay(control_);
}
