#pragma once

#include <QString>

// Removes from the data directory `dir` the unfinished new files that writes
// of the save file, the stage pictures and the working copies left when the
// program was killed before putting them in place.
void removeWriteLeftovers(const QString& dir);
