#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// The loaders read files by name: each input is written to a file of a
// private directory that lives as long as the fuzzing run.
inline QString fuzzDir()
{
    static QTemporaryDir dir;
    return dir.path();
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
