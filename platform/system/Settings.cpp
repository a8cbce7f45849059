/*
 * Loads an INI file once into a map, answers lookups from that map, and rewrites the whole file
 * when set() finds a value that differs. The getters take a fallback or give an empty result, so a
 * bad entry costs only its own setting. A process-wide store stands behind playerSettings(), kept
 * in memory until installPlayerSettings() replaces it.
 */
#include "platform/system/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <cstdio>

namespace platform {

namespace {

void tell(const QString& line) { std::fprintf(stderr, "TavrelonKDQ: %s\n", qUtf8Printable(line)); }

// Qt's INI reader takes almost anything; a file of another kind shows itself
// by bytes no text file holds.
bool looksLikeText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Only the first 1048576 bytes are judged. Bytes that are not valid UTF-8 decode to a
    // replacement character, so encoding them again gives different bytes and the comparison
    // fails.
    const QByteArray bytes = file.read(1 << 20);
    return !bytes.contains('\0') && QString::fromUtf8(bytes).toUtf8() == bytes;
}

} // namespace

Settings::Settings(QString path) : path_(std::move(path))
{
    const QFileInfo info(path_);
    // No message for a missing file; path_ stays set, so the first change writes there.
    if (!info.exists())
        return;
    if (!info.isFile() || !info.isReadable()) {
        tell(QStringLiteral("cannot read the settings %1; using the defaults").arg(path_));
        return;
    }
    if (!looksLikeText(path_)) {
        tell(QStringLiteral("the settings %1 are damaged; using the defaults").arg(path_));
        return;
    }
    QSettings file(path_, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) {
        tell(QStringLiteral("the settings %1 are damaged; using the defaults").arg(path_));
        return;
    }
    for (const QString& key : file.allKeys())
        values_.insert(key, file.value(key));
}

int Settings::number(const QString& key, int fallback, int least, int most) const
{
    bool ok = false;
    // A missing key gives an empty text, which toInt() refuses. With 1 to 4 allowed, "3" gives 3,
    // while "5" and "2.5" give the fallback.
    const int n = values_.value(key).toString().toInt(&ok);
    return ok && n >= least && n <= most ? n : fallback;
}

bool Settings::flag(const QString& key, bool fallback) const
{
    const QString v = values_.value(key).toString();
    if (v == QLatin1String("true") || v == QLatin1String("1"))
        return true;
    if (v == QLatin1String("false") || v == QLatin1String("0"))
        return false;
    return fallback;
}

QString Settings::text(const QString& key, const QString& fallback) const
{
    // An invalid variant means the key is absent; a stored empty text is valid and is returned as
    // it is.
    const QVariant v = values_.value(key);
    return v.isValid() ? v.toString() : fallback;
}

QByteArray Settings::bytes(const QString& key) const { return values_.value(key).toByteArray(); }

void Settings::set(const QString& key, const QVariant& value) { set(QVariantMap{{key, value}}); }

void Settings::set(const QVariantMap& values)
{
    bool changed = false;
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (values_.value(it.key()) == it.value())
            continue;
        values_.insert(it.key(), it.value());
        changed = true;
    }
    if (changed)
        write();
}

// Qt writes the whole file anew beside the old one and renames it into place,
// so a crash or a full disk leaves the old file whole.
void Settings::write()
{
    if (path_.isEmpty())
        return;
    // Stays an error when the block below is skipped, so a read-only file or a folder in the way
    // is reported like a failed write.
    QSettings::Status status = QSettings::AccessError;
    // A file the player made read-only stays as it is, whoever runs the game.
    const QFileInfo info(path_);
    if (!info.exists() || (info.isFile() && (info.permissions() & QFileDevice::WriteOwner))) {
        QSettings file(path_, QSettings::IniFormat);
        // Drops the keys QSettings has read from the file, so that it ends up holding exactly
        // values_.
        file.clear();
        for (auto it = values_.begin(); it != values_.end(); ++it)
            file.setValue(it.key(), it.value());
        // setValue() only changes the copy in memory; the status tells of a failed write only
        // after sync().
        file.sync();
        status = file.status();
    }
    if (status != QSettings::NoError && !toldWriteFailure_) {
        tell(QStringLiteral("cannot write the settings %1; this run's choices are not kept").arg(path_));
        toldWriteFailure_ = true;
    }
}

QString playerSettingsPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("tavrelon/settings.ini"));
}

namespace {
std::unique_ptr<Settings>& installed()
{
    static std::unique_ptr<Settings> settings = std::make_unique<Settings>();
    return settings;
}
} // namespace

Settings& playerSettings() { return *installed(); }

// The old store is destroyed here, so a reference taken earlier from playerSettings() must not be
// used afterwards. The new pointer must not be null, as playerSettings() dereferences it.
void installPlayerSettings(std::unique_ptr<Settings> settings) { installed() = std::move(settings); }

} // namespace platform
