#pragma once

#include <QProcess>
#include <QTemporaryDir>

// The accessibility bus of this run's private session keeps its socket in a
// folder of this run: its default folder under ~/.cache is shared with every
// other session, and one ending removes the socket the next has just made.
// Called before anything asks for the bus.
inline bool keepAccessibilityBusHere()
{
    static QTemporaryDir folder;
    static const bool set =
        folder.isValid() && QProcess::execute(QStringLiteral("dbus-update-activation-environment"),
                                              {QStringLiteral("XDG_RUNTIME_DIR=") + folder.path()}) == 0;
    return set;
}
