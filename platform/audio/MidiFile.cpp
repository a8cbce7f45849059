/*
 * Loads a MIDI file into memory and refuses one that is broken or would grow too large in the
 * player. The bytes pass first through a check of chunk lengths and track count, then through an
 * estimate that walks the chunks again and counts the events inside each track. Nothing is
 * converted: the caller receives the bytes as they were read. The estimate also copes with data
 * the structure check would refuse, cutting chunks and payloads off where the data ends.
 */
#include "platform/audio/MidiFile.h"

#include "platform/core/AppError.h"
#include "platform/core/DefaultData.h"
#include "platform/core/RegularFile.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace platform {
namespace {

// What one parsed event costs the player: the event with its allocation
// (measured with FluidSynth 2.3 in the audio benchmark).
constexpr std::int64_t kBytesPerEvent = 64;

// Most significant byte first: 01 e0 gives 1 * 256 + 224 = 480. The range is not checked here, so
// callers first make sure that `at + bytes` lies within the data.
quint32 bigEndian(const QByteArray& data, qsizetype at, int bytes)
{
    quint32 value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | quint8(data[at + i]);
    return value;
}

bool wellFormed(const QByteArray& data)
{
    // The size test has to come first, since the header reads below reach as far as byte 11.
    if (data.size() < 14 || !data.startsWith("MThd") || bigEndian(data, 4, 4) < 6)
        return false;
    const quint32 tracks = bigEndian(data, 10, 2);
    qsizetype at = 8 + bigEndian(data, 4, 4);
    quint32 found = 0;
    while (at + 8 <= data.size()) {
        const quint32 length = bigEndian(data, at + 4, 4);
        if (at + 8 + qsizetype(length) > data.size())
            return false;
        // Chunks of other types are stepped over, neither counted nor refused.
        if (data.mid(at, 4) == "MTrk")
            ++found;
        at += 8 + length;
    }
    return tracks > 0 && found >= tracks;
}

// Counts the events of one track chunk and their payloads, as far as the
// track reads as events.
class TrackCounter {
public:
    TrackCounter(const QByteArray& data, qsizetype from, qsizetype end) : data_(data), at_(from), end_(end) {}

    void count(std::int64_t& events, std::int64_t& payload)
    {
        quint8 running = 0;
        while (at_ < end_) {
            number();  // the delta time
            if (at_ >= end_)
                return;
            // A byte below 0x80 is already the first data byte of a message that repeats the last
            // channel status. The position stays on it, so that the advance below counts it.
            quint8 status = byte(at_);
            if (status & 0x80)
                ++at_;
            else if (running)
                status = running;
            else
                return;
            ++events;
            if (status == 0xff) {
                ++at_;  // the meta event's type
                payload += skip(number());
            } else if (status == 0xf0 || status == 0xf7) {
                payload += skip(number());
            } else if (status < 0xf0) {
                running = status;
                at_ += (status & 0xe0) == 0xc0 ? 1 : 2;  // program change and channel pressure have one data byte
            } else {
                return;  // no other system message belongs in a file
            }
        }
    }

private:
    quint8 byte(qsizetype at) const { return quint8(data_[at]); }

    // Seven bits a byte, high bit set while more follow: 81 48 gives 1 * 128 + 72 = 200. Stopping
    // after four bytes keeps the value below 2^28.
    std::int64_t number()
    {
        std::int64_t value = 0;
        for (int i = 0; i < 4 && at_ < end_; ++i) {
            const quint8 b = byte(at_++);
            value = (value << 7) | (b & 0x7f);
            if (!(b & 0x80))
                break;
        }
        return value;
    }

    // Returns what was really passed over, so a payload claiming more than the track holds counts
    // only as far as the track goes. The position may already lie beyond the end after a cut-off
    // message; the negative remainder then becomes 0.
    std::int64_t skip(std::int64_t bytes)
    {
        const std::int64_t taken = std::min<std::int64_t>(bytes, end_ - at_);
        at_ += qsizetype(std::max<std::int64_t>(taken, 0));
        return std::max<std::int64_t>(taken, 0);
    }

    const QByteArray& data_;
    qsizetype at_;
    const qsizetype end_;
};

}

std::int64_t midiParsedBytes(const QByteArray& data)
{
    std::int64_t events = 0;
    std::int64_t payload = 0;
    // Data too short for a header length starts at its own end, which skips the loop.
    qsizetype at = data.size() >= 8 ? 8 + qsizetype(bigEndian(data, 4, 4)) : data.size();
    while (at + 8 <= data.size()) {
        const qsizetype length = qsizetype(bigEndian(data, at + 4, 4));
        const qsizetype end = std::min(data.size(), at + 8 + length);
        if (data.mid(at, 4) == "MTrk")
            TrackCounter(data, at + 8, end).count(events, payload);
        at = end;
    }
    // 1000 bytes with 100 events and 50 payload bytes come to 2000 + 6400 + 50 = 8450.
    return 2 * std::int64_t(data.size()) + events * kBytesPerEvent + payload;
}

QByteArray readMidiFile(const QString& path)
{
    if (!QFileInfo::exists(readablePath(path)))
        throw AppError(QCoreApplication::translate("MidiFile", "MIDIファイル \"%1\" が見つかりません。").arg(path));
    // A larger file exceeds the bound by its two copies alone.
    const QByteArray data = readRegularFile(path, kMaxMidiParsedBytes / 2);
    if (!wellFormed(data))
        throw AppError(
            QCoreApplication::translate("MidiFile", "\"%1\" は正しいMIDIファイルではありません。").arg(path));
    if (const std::int64_t parsed = midiParsedBytes(data); parsed > kMaxMidiParsedBytes) {
        constexpr double kMb = 1024.0 * 1024.0;
        throw AppError(QCoreApplication::translate(
                           "MidiFile", "MIDIファイル \"%1\" は大きすぎます（鳴らすには %2 MB 要りますが、%3 MB までです）。")
                           .arg(path, QString::number(double(parsed) / kMb, 'f', 1),
                                QString::number(double(kMaxMidiParsedBytes) / kMb, 'f', 0)));
    }
    return data;
}

}
