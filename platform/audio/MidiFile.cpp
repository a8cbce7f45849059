#include "platform/audio/MidiFile.h"

#include "platform/core/AppError.h"
#include "platform/core/DefaultData.h"
#include "platform/core/RegularFile.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace platform {
namespace {

// Far beyond any piece of music; a larger file is refused before it is read.
constexpr std::int64_t kMaxMidiBytes = 32LL * 1024 * 1024;

quint32 bigEndian(const QByteArray& data, qsizetype at, int bytes)
{
    quint32 value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | quint8(data[at + i]);
    return value;
}

bool wellFormed(const QByteArray& data)
{
    if (data.size() < 14 || !data.startsWith("MThd") || bigEndian(data, 4, 4) < 6)
        return false;
    const quint32 tracks = bigEndian(data, 10, 2);
    qsizetype at = 8 + bigEndian(data, 4, 4);
    quint32 found = 0;
    while (at + 8 <= data.size()) {
        const quint32 length = bigEndian(data, at + 4, 4);
        if (at + 8 + qsizetype(length) > data.size())
            return false;
        if (data.mid(at, 4) == "MTrk")
            ++found;
        at += 8 + length;
    }
    return tracks > 0 && found >= tracks;
}

}

QByteArray readMidiFile(const QString& path)
{
    if (!QFileInfo::exists(readablePath(path)))
        throw AppError(QCoreApplication::translate("MidiFile", "MIDIファイル \"%1\" が見つかりません。").arg(path));
    const QByteArray data = readRegularFile(path, kMaxMidiBytes);
    if (!wellFormed(data))
        throw AppError(
            QCoreApplication::translate("MidiFile", "\"%1\" は正しいMIDIファイルではありません。").arg(path));
    return data;
}

}
