#pragma once

#include <QString>
#include <QVariantMap>
#include <memory>

namespace platform {

// What the player chooses beyond the save file (window size, zoom, the kind
// of full screen, sound), kept in Qt's INI format. A missing, unreadable or
// damaged file gives the defaults with one line on the error output and
// never stops the game; a file that cannot be written is told there too, once,
// and the game goes on with what the player chose.
class Settings {
public:
    // Kept in memory only: nothing read, nothing written.
    Settings() = default;
    // Read from `path`; every change is written back there at once.
    explicit Settings(QString path);

    // The value under `key`, or `fallback` when there is none or it is not a
    // whole number from `least` to `most`.
    int number(const QString& key, int fallback, int least, int most) const;
    bool flag(const QString& key, bool fallback) const;
    QString text(const QString& key, const QString& fallback = {}) const;
    QByteArray bytes(const QString& key) const;

    // Changes one value and writes the whole file, in one replacement.
    void set(const QString& key, const QVariant& value);
    // Several at once, in one write.
    void set(const QVariantMap& values);

    QString path() const { return path_; }

private:
    void write();

    QString path_;
    QVariantMap values_;
    bool toldWriteFailure_ = false;
};

// $XDG_CONFIG_HOME/tavrelon/settings.ini (~/.config when unset).
QString playerSettingsPath();

// The store the game uses; one kept in memory until the program installs the player's.
Settings& playerSettings();
void installPlayerSettings(std::unique_ptr<Settings> settings);

} // namespace platform
