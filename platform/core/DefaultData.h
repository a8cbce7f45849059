#pragma once

#include "platform/core/Language.h"

#include <QString>
#include <functional>

namespace platform {

// The player's data directory holds only what the player or the game wrote
// there; every other data file is read from the installed defaults, so a new
// version's pictures, music and help reach every player who kept them.
// Without a defaults directory a file is read where it is named, or from
// the player's "en" folder in English.
void setDataDirectories(const QString& player, const QString& defaults);

// Where a data file is read from: `path` itself when something is there or it
// lies outside the player's directory, else the installed default of that
// name when there is one. A name that is nowhere stays as it is, so that the
// error names the player's file.
// In English a file with words is read from the "en" subfolder when one is
// there; the player's own file, in either folder, comes before the defaults.
QString readablePath(const QString& path);

// A picture compiled into the program (":/res/<name>"), from ":/res/en/" in
// English when the build drew one with English words.
QString programPicturePath(const QString& name);

// Where the data file `name` is read from, in this order: the language's
// version in the player's directory, the file itself there, then the
// language's version in the defaults, the file itself there; the player's
// file when none exists.
// `defaults` may be empty.
QString chooseDataFile(const QString& name, Language language, const QString& player, const QString& defaults,
                       const std::function<bool(const QString&)>& exists);

} // namespace platform
