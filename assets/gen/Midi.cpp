/*
 * Builds a MIDI file in memory. Tracks collect events at absolute ticks in whatever order the
 * caller adds them; chunk() sorts them and turns the ticks into deltas, and midiFile() joins the
 * chunks behind a header. melody() turns a short text into timed notes, using keyNumber() for the
 * pitches.
 */
#include "Midi.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace gen {

namespace {

// Writes seven bits per byte, highest group first, with the top bit set on all but the last byte.
// The groups come out lowest first, so they are stored and then emitted backwards: 480 becomes
// 0x83 0x60. Five bytes hold any 32-bit value.
void putVarLen(QByteArray& out, uint32_t v)
{
    char buf[5];
    int n = 0;
    buf[n++] = char(v & 0x7F);
    while ((v >>= 7))
        buf[n++] = char(0x80 | (v & 0x7F));
    while (n)
        out.append(buf[--n]);
}

void put32(QByteArray& out, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        out.append(char((v >> s) & 0xFF));
}

QByteArray meta(int type, const QByteArray& data)
{
    QByteArray b;
    b.append(char(0xFF));
    b.append(char(type));
    putVarLen(b, uint32_t(data.size()));
    b.append(data);
    return b;
}

} // namespace

MidiTrack::MidiTrack(const QString& name)
{
    add(0, 1, meta(0x03, name.toLatin1()));
}

// order ranks events on the same tick: 0 for note-offs, 1 for settings, 2 for note-ons. A repeated
// key is thus released before it is struck again, and a program change precedes the notes it
// affects.
void MidiTrack::add(uint32_t tick, int order, QByteArray bytes)
{
    events_.push_back({tick, order, std::move(bytes)});
}

void MidiTrack::tempo(uint32_t tick, double bpm)
{
    // Microseconds per quarter note, stored in three bytes: 120 bpm gives 500000, or 07 A1 20.
    const uint32_t us = uint32_t(std::lround(60000000.0 / bpm));
    QByteArray d;
    d.append(char(us >> 16)).append(char((us >> 8) & 0xFF)).append(char(us & 0xFF));
    add(tick, 1, meta(0x51, d));
}

void MidiTrack::timeSignature(uint32_t tick, int numerator, int denominator)
{
    // The format stores the denominator as a power of two, so 8 is written as 3.
    int power = 0;
    while ((1 << power) < denominator)
        ++power;
    QByteArray d;
    d.append(char(numerator)).append(char(power)).append(char(24)).append(char(8));
    add(tick, 1, meta(0x58, d));
}

void MidiTrack::program(uint32_t tick, int channel, int program)
{
    QByteArray b;
    b.append(char(0xC0 | channel)).append(char(program));
    add(tick, 1, b);
}

void MidiTrack::control(uint32_t tick, int channel, int controller, int value)
{
    QByteArray b;
    b.append(char(0xB0 | channel)).append(char(controller)).append(char(value));
    add(tick, 1, b);
}

void MidiTrack::note(uint32_t tick, uint32_t length, int channel, int key, int velocity)
{
    if (key < 0 || key > 127 || length == 0)
        throw std::logic_error("bad note");
    QByteArray on, off;
    on.append(char(0x90 | channel)).append(char(key)).append(char(std::clamp(velocity, 1, 127)));
    off.append(char(0x80 | channel)).append(char(key)).append(char(0));
    add(tick, 2, on);
    add(tick + length, 0, off);
}

QByteArray MidiTrack::chunk(uint32_t endTick) const
{
    std::vector<Event> sorted = events_;
    // The stable sort keeps events of equal tick and order as they were added.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    QByteArray body;
    uint32_t now = 0;
    for (const Event& e : sorted) {
        if (e.tick > endTick)
            throw std::logic_error("event after the end of the piece");
        putVarLen(body, e.tick - now);
        body.append(e.bytes);
        now = e.tick;
    }
    // The last delta pads the track to endTick, so all tracks end together.
    putVarLen(body, endTick - now);
    body.append(meta(0x2F, {}));
    QByteArray out("MTrk");
    put32(out, uint32_t(body.size()));
    return out + body;
}

QByteArray midiFile(const std::vector<MidiTrack>& tracks, uint32_t endTick)
{
    QByteArray out("MThd");
    put32(out, 6);
    out.append(char(0)).append(char(1));                                     // format 1
    out.append(char(tracks.size() >> 8)).append(char(tracks.size() & 0xFF));
    out.append(char(kTicksPerQuarter >> 8)).append(char(kTicksPerQuarter & 0xFF));
    for (const MidiTrack& t : tracks)
        out.append(t.chunk(endTick));
    return out;
}

int keyNumber(const QString& name)
{
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};   // A B C D E F G
    const QChar letter = name.at(0).toUpper();
    if (letter < QLatin1Char('A') || letter > QLatin1Char('G'))
        throw std::logic_error("bad note name");
    int key = base[letter.unicode() - 'A'];
    int i = 1;
    for (; i < name.size() && (name[i] == QLatin1Char('#') || name[i] == QLatin1Char('b')); ++i)
        key += name[i] == QLatin1Char('#') ? 1 : -1;
    // C4 gives 0 + 12 * 5 = 60 and Bb3 gives 10 + 12 * 4 = 58.
    return key + 12 * (name.mid(i).toInt() + 1);
}

std::vector<Note> melody(const char* text, uint32_t startTick)
{
    std::vector<Note> notes;
    uint32_t tick = startTick;
    const QStringList tokens = QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& token : tokens) {
        const QStringList parts = token.split(QLatin1Char(':'));
        // Lengths count eighth notes: "C4:2 r:1 E4:1" starts E4 three eighths in. A missing length
        // becomes 0, which MidiTrack::note() rejects.
        const uint32_t length = uint32_t(std::lround(parts.value(1).toDouble() * kTicksPerQuarter / 2));
        if (parts[0] != QLatin1String("r"))
            notes.push_back({tick, length, keyNumber(parts[0])});
        tick += length;
    }
    return notes;
}

} // namespace gen
