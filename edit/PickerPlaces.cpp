/*
 * Works out where the picture dialog starts and which shortcuts it lists, and carries its last
 * folder and filter between runs. The dialog reads the shared memory while it is built, passes the
 * remembered folder to the start-folder choice, then overwrites the memory and saves it on
 * closing. Folders are tested on disk when asked for, so a remembered one that has since gone is
 * passed over.
 */
#include "edit/PickerPlaces.h"

#include "platform/system/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

namespace edit {
namespace {

bool isFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

// A user folder the desktop names only when it is not home itself, as xdg
// user dirs give for one never set up.
QString userFolder(QStandardPaths::StandardLocation location)
{
    const QString path = QStandardPaths::writableLocation(location);
    // An empty path stays empty on either branch, so callers need only the one isFolder test.
    return QDir(path) == QDir::home() ? QString() : path;
}

} // namespace

PickerMemory loadPickerMemory()
{
    const platform::Settings& settings = platform::playerSettings();
    return {settings.text(QStringLiteral("picker/lastFolder")),
            settings.number(QStringLiteral("picker/lastFilter"), 0, 0, 99)};
}

void savePickerMemory(const PickerMemory& memory)
{
    platform::playerSettings().set(QVariantMap{{QStringLiteral("picker/lastFolder"), memory.lastFolder},
                                               {QStringLiteral("picker/lastFilter"), memory.lastFilter}});
}

PickerMemory& pickerMemory()
{
    // Callers get a reference, so assigning through it changes what the next dialog reads, even
    // before anything is saved.
    static PickerMemory memory = loadPickerMemory();
    return memory;
}

QString firstFolder(const QString& named, const QString& lastFolder, const QString& pictures, const QString& home)
{
    // The box's file may be gone or not yet there: its folder is where the
    // player was working all the same.
    const QFileInfo file(named.trimmed());
    // With /a/b present, "/a/b/x.png" gives /a/b whether or not x.png exists. A name that is
    // itself a folder falls through to the remembered one.
    if (!named.trimmed().isEmpty() && !file.isDir() && isFolder(file.absolutePath()))
        return file.absolutePath();
    for (const QString& folder : {lastFolder, pictures})
        if (isFolder(folder))
            return QDir::cleanPath(folder);
    // Home is the last resort and is returned untested.
    return home;
}

QString picturesFolder() { return userFolder(QStandardPaths::PicturesLocation); }

QList<Place> pickerPlaces()
{
    QList<Place> places{{QCoreApplication::translate("PickerPlaces", "ホーム"), QDir::homePath()}};
    const struct {
        QStandardPaths::StandardLocation location;
        const char* name;
    } folders[] = {
        {QStandardPaths::PicturesLocation, QT_TRANSLATE_NOOP("PickerPlaces", "ピクチャ")},
        {QStandardPaths::DesktopLocation, QT_TRANSLATE_NOOP("PickerPlaces", "デスクトップ")},
        {QStandardPaths::DownloadLocation, QT_TRANSLATE_NOOP("PickerPlaces", "ダウンロード")},
    };
    for (const auto& f : folders) {
        const QString path = userFolder(f.location);
        // Also drops a folder that is home itself, which would repeat the first entry.
        if (isFolder(path))
            places.append({QCoreApplication::translate("PickerPlaces", f.name), path});
    }
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        // The trailing slash matters: /media/usb matches, /media itself does not.
        if (volume.isValid() && volume.isReady()
            && (root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/"))))
            places.append({volume.displayName().isEmpty() ? QFileInfo(root).fileName() : volume.displayName(), root});
    }
    return places;
}

} // namespace edit
