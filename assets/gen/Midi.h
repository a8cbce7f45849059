#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// A small writer of Standard MIDI Files (format 1).
namespace gen {

constexpr int kTicksPerQuarter = 480;

class MidiTrack {
public:
    explicit MidiTrack(const QString& name);
    void tempo(uint32_t tick, double bpm);
    void timeSignature(uint32_t tick, int numerator, int denominator);
    void program(uint32_t tick, int channel, int program);
    void control(uint32_t tick, int channel, int controller, int value);
    void note(uint32_t tick, uint32_t length, int channel, int key, int velocity);
    // The track's chunk; the end-of-track event sits at endTick.
    QByteArray chunk(uint32_t endTick) const;

private:
    struct Event {
        uint32_t tick;
        int order;      // note-offs first, then set-up, then note-ons
        QByteArray bytes;
    };
    void add(uint32_t tick, int order, QByteArray bytes);
    std::vector<Event> events_;
};

QByteArray midiFile(const std::vector<MidiTrack>& tracks, uint32_t endTick);

// Parses a melody written as "E5:3 D5:1 r:2 ...", durations in eighth notes
// (fractions allowed for triplets); returns (start, length, key) triples.
struct Note {
    uint32_t start;
    uint32_t length;
    int key;
};
std::vector<Note> melody(const char* text, uint32_t startTick);
int keyNumber(const QString& name);   // "C4" = 60, "F#4", "Bb3"

} // namespace gen
