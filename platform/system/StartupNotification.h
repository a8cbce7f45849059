#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// The launch feedback the desktop shows for a start from its menu (X11
// startup notification, DESKTOP_STARTUP_ID) ends when the started program
// maps a window. A start that hands over to the running game maps none: it
// ends the feedback itself, or the desktop would show it until it times out.
void endStartupNotification(const QString& display, const QByteArray& startupId);

} // namespace platform
