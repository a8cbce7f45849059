#pragma once

#include <QString>

namespace platform {

// The player's data directory holds only what the player or the game wrote
// there; every other data file is read from the installed defaults, so a new
// version's pictures, music and help reach every player who kept them.
// Without a defaults directory every file is read where it is named.
void setDataDirectories(const QString& player, const QString& defaults);

// Where a data file is read from: `path` itself when something is there or it
// lies outside the player's directory, else the installed default of that
// name when there is one. A name that is nowhere stays as it is, so that the
// error names the player's file.
QString readablePath(const QString& path);

} // namespace platform
