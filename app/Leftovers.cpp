/*
 * Gathers the fixed names of the files the program rewrites and hands them, with the directory, to
 * the platform layer's clean-up.
 */
#include "app/Leftovers.h"

#include "platform/system/AtomicFile.h"
#include "rules/DataFiles.h"

#include <QStringList>

void removeWriteLeftovers(const QString& dir)
{
    QStringList written{files::kSaveFile};
    for (const QLatin1String name : files::kStagePictures)
        written << name;
    for (const QLatin1String name : files::kWorkingCopies)
        written << name;
    platform::removeLeftoverTemporaries(dir, written);
}
