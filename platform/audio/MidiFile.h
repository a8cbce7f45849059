#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Reads a standard MIDI file and checks its chunk structure, so a broken file is
// refused when it is opened rather than playing nothing. Only a regular file of at
// most 32 MiB is read. Throws AppError naming the file.
QByteArray readMidiFile(const QString& path);

}
