#pragma once

#include "rules/SaveData.h"

#include <QString>

// Reads the six lines from the start of the file; raises AppError naming the
// file and what is wrong when it is missing or no regular file, when it is short
// or holds a line that is not an integer, or when the six lines do not fit in
// the part of a long file that is read.
SaveData readSaveData(const QString& path);

// Writes six lines ended by CR LF. The old file is replaced only once the new
// one is complete on disk; on failure it is left intact and AppError is raised.
// A read-only file is refused; a symbolic link is written through to its file.
void writeSaveData(const QString& path, const SaveData& data);
