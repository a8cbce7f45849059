/*
 * Collects text that X clients broadcast in 20-byte pieces as client messages to the root window.
 * The constructor subscribes, and take() drains the event queue, joining pieces by sender.
 * Unfinished texts stay in the connection for a later call.
 */
#include "tests/e2e_startup/StartupMessages.h"

#include <X11/Xlib.h>

#include <cstring>
#include <map>

struct StartupMessages::Connection {
    Display* display = nullptr;
    Atom begin = 0;
    Atom more = 0;
    std::map<Window, std::string> partial;  // by sender, until its NUL
};

StartupMessages::StartupMessages(const std::string& display) : connection_(std::make_unique<Connection>())
{
    connection_->display = XOpenDisplay(display.c_str());
    if (!connection_->display)
        return;
    connection_->begin = XInternAtom(connection_->display, "_NET_STARTUP_INFO_BEGIN", False);
    connection_->more = XInternAtom(connection_->display, "_NET_STARTUP_INFO", False);
    // Startup messages are sent to the root window with this event mask, so selecting it is what
    // delivers them here.
    XSelectInput(connection_->display, DefaultRootWindow(connection_->display), PropertyChangeMask);
    // The selection must reach the server before a client under test sends anything.
    XSync(connection_->display, False);
}

StartupMessages::~StartupMessages()
{
    if (connection_->display)
        XCloseDisplay(connection_->display);
}

bool StartupMessages::ok() const { return connection_->display != nullptr; }

std::vector<std::string> StartupMessages::take()
{
    std::vector<std::string> whole;
    // A round trip brings in events the server has already sent; needs an open display, so check
    // ok() first.
    XSync(connection_->display, False);
    while (XPending(connection_->display) > 0) {
        XEvent event;
        XNextEvent(connection_->display, &event);
        if (event.type != ClientMessage || event.xclient.format != 8)
            continue;
        const Atom type = event.xclient.message_type;
        if (type != connection_->begin && type != connection_->more)
            continue;
        std::string& text = connection_->partial[event.xclient.window];
        if (type == connection_->begin)
            text.clear();
        const char* bytes = event.xclient.data.b;
        const size_t length = strnlen(bytes, 20);
        text.append(bytes, length);
        // A piece with a NUL ends the text: 50 bytes arrive as 20, 20 and 10, while exactly 40
        // need a third, empty piece.
        if (length < 20) {
            whole.push_back(text);
            connection_->partial.erase(event.xclient.window);
        }
    }
    return whole;
}
