#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>

// The loaders read files by name: each input is written to a file of the
// current directory (scripts/fuzz runs each target in a private one). The name
// stays relative and the same on every run, so the file name compared inside
// the loaders gives libFuzzer no random bytes to mutate with.
inline QString fuzzDir()
{
    return QStringLiteral(".");
}

inline QString writeInput(const QString& name, const std::uint8_t* data, std::size_t size)
{
    const QString path = fuzzDir() + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        __builtin_trap();
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    return path;
}
