#pragma once

#include <QString>
#include <QStringList>

namespace edit {

// What the picture picker remembers between its uses and between runs: the
// folder it was left in and the filter last chosen.
struct PickerMemory {
    QString lastFolder;
    int lastFilter = 0;
};

// Kept in the player's settings with the window's size and the sound, under
// "picker/"; missing or broken values read as none.
PickerMemory loadPickerMemory();
void savePickerMemory(const PickerMemory& memory);
// The run's memory: read from the settings at its first use, kept for the
// rest of the run; each dialog writes it back as it closes.
PickerMemory& pickerMemory();

// Where the picker opens: the folder of the file the box names when that
// folder exists; else the folder last used, the player's Pictures folder,
// home, the first of them that exists.
QString firstFolder(const QString& named, const QString& lastFolder, const QString& pictures, const QString& home);

// A place the picker lists beside the files.
struct Place {
    QString name;
    QString path;
};
// Home, Pictures, Desktop and Downloads where they exist, then the mounted
// removable media under /media and /run/media.
QList<Place> pickerPlaces();

// The player's Pictures folder, as the desktop names it.
QString picturesFolder();

} // namespace edit
