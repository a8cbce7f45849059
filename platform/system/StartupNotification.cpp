#include "platform/system/StartupNotification.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cstring>

namespace platform {

void endStartupNotification(const QString& display, const QByteArray& startupId)
{
    if (display.isEmpty() || startupId.isEmpty())
        return;
    Display* connection = XOpenDisplay(display.toLocal8Bit().constData());
    if (!connection)
        return;
    // The message goes to the root window in pieces of 20 bytes, the first
    // under the BEGIN type, from a window of the sender's own; its end is a NUL.
    const Window root = DefaultRootWindow(connection);
    const Window sender = XCreateSimpleWindow(connection, root, -100, -100, 1, 1, 0, 0, 0);
    const Atom begin = XInternAtom(connection, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom more = XInternAtom(connection, "_NET_STARTUP_INFO", False);
    QByteArray message = "remove: ID=" + startupId;
    message.append('\0');
    for (qsizetype at = 0; at < message.size(); at += 20) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = sender;
        event.xclient.message_type = at == 0 ? begin : more;
        event.xclient.format = 8;
        std::memcpy(event.xclient.data.b, message.constData() + at, std::min<qsizetype>(20, message.size() - at));
        XSendEvent(connection, root, False, PropertyChangeMask, &event);
    }
    XDestroyWindow(connection, sender);
    XCloseDisplay(connection);
}

} // namespace platform
