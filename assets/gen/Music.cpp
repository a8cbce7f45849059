// The two pieces of music: the stage music (a looping piece of five
// sections) and the short fanfare played when a picture is finished.

#include "Assets.h"
#include "Midi.h"

#include <QStringList>
#include <vector>

namespace gen {

namespace {

// At 480 ticks to the quarter an eighth is 240 ticks and a 4/4 bar 1920. The tunes below count in
// eighths, and bars hold eight of them.
constexpr uint32_t kEighth = kTicksPerQuarter / 2;
constexpr uint32_t kBar = kTicksPerQuarter * 4;

// General MIDI programs (0-based) and drum keys used below.
enum Program {
    MusicBox = 10, Vibraphone = 11, Marimba = 12, NylonGuitar = 24, FingerBass = 33,
    Strings = 48, SlowStrings = 49, Oboe = 68, Clarinet = 71, Flute = 73,
    Trumpet = 56, Trombone = 57, FrenchHorn = 60, Brass = 61, Timpani = 47
};
enum Drum {
    Kick = 36, SideStick = 37, Snare = 38, LowTom = 45, MidTom = 47, HighTom = 50,
    ClosedHat = 42, OpenHat = 46, Crash = 49, Ride = 51, Tambourine = 54, Shaker = 70
};
// Channels count from 0, so 9 is the General MIDI percussion channel, where the key number picks
// the drum instead of a pitch.
enum Channel { Lead = 0, Counter = 1, Arp = 2, Pad = 3, Bass = 4, Drums = 9 };

struct Chord {
    // May fall just outside 0 to 11, for example -1 for "Cb"; above() folds it back into range.
    int root;                // pitch class
    std::vector<int> tones;  // intervals above the root
};

// Reads a letter, an optional accidental and a quality. "F#m7" gives base 5, plus 1 for the sharp,
// and the intervals 0, 3, 7, 10. The symbol must start with a capital A to G, because that letter
// indexes the table unchecked.
Chord chord(const QString& symbol)
{
    // Semitones above C, in the letter order A, B, C, D, E, F, G.
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};
    int root = base[symbol[0].unicode() - 'A'];
    QString rest = symbol.mid(1);
    if (rest.startsWith(QLatin1Char('#')) || rest.startsWith(QLatin1Char('b'))) {
        root += rest[0] == QLatin1Char('#') ? 1 : -1;
        rest = rest.mid(1);
    }
    if (rest == QLatin1String("m"))
        return {root, {0, 3, 7}};
    if (rest == QLatin1String("m7"))
        return {root, {0, 3, 7, 10}};
    if (rest == QLatin1String("7"))
        return {root, {0, 4, 7, 10}};
    if (rest == QLatin1String("maj7"))
        return {root, {0, 4, 7, 11}};
    if (rest == QLatin1String("sus4"))
        return {root, {0, 5, 7}};
    // A bare letter lands here as a major triad, and so does a suffix that none of the tests above
    // matched.
    return {root, {0, 4, 7}};
}

// One chord and the stretch of time it covers.
struct Slot {
    uint32_t start;
    uint32_t length;
    Chord harmony;
};

// "C | Am | Dm G | ..." -> slots; a bar with two chords splits in halves.
std::vector<Slot> chordSlots(const char* progression, uint32_t start)
{
    std::vector<Slot> out;
    const QStringList bars = QString::fromLatin1(progression).split(QLatin1Char('|'));
    uint32_t bar = start;
    for (const QString& b : bars) {
        const QStringList names = b.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A bar needs at least one chord, since the count is the divisor. "Dm G" gives two slots
        // of 960 ticks.
        const uint32_t each = kBar / uint32_t(names.size());
        for (int i = 0; i < names.size(); ++i)
            out.push_back({bar + each * uint32_t(i), each, chord(names[i])});
        bar += kBar;
    }
    return out;
}

// The nearest key of pitch class pc at or above floor.
int above(int pc, int floor)
{
    // The remainder of a negative number is negative in C++, hence the added 12. For pc 2 and
    // floor 55 the difference -53 leaves -5, which becomes 7, so the result is key 62.
    int k = floor + ((pc - floor) % 12 + 12) % 12;
    return k;
}

// Selects the dynamics, the bass ending, the arpeggio shape and the drum groove in addSection.
enum class Style { Gentle, Flowing, Lyrical, Light, Full };

// One eight-bar stretch of the stage music. Tune and progression should both fill eight bars,
// because addSection writes eight bars of drums and stageMusic starts the next section eight bars
// later.
struct Section {
    const char* tune;
    const char* progression;
    int leadProgram;
    int arpProgram;
    Style style;
    const char* counterTune;   // may be empty
};

// Added to lead, counter, pad, bass and arpeggio alike, so they stay in tune with one another. The
// drums go without it, since another key would mean another drum.
constexpr int kTranspose = 2;   // written in C, sounds in D

// Writes one section into the six tracks from tick start. Lead and counter-melody come from the
// written tunes; pad, bass and arpeggio are derived from the chord progression, and the drums from
// the style alone.
void addSection(MidiTrack& lead, MidiTrack& counter, MidiTrack& arp, MidiTrack& pad, MidiTrack& bass,
                MidiTrack& drums, const Section& s, uint32_t start)
{
    // Lead and arpeggio change instrument from section to section, so their programs are sent
    // again here. Counter, pad and bass keep the ones given by setUpChannel.
    lead.program(start, Lead, s.leadProgram);
    arp.program(start, Arp, s.arpProgram);

    const int leadVelocity = s.style == Style::Light ? 84 : 92;
    for (const Note& n : melody(s.tune, start)) {
        // Sounding notes stop a little early so that repeated keys are struck afresh: a quarter of
        // 480 ticks sounds for 450, an eighth of 240 for 228. Lengths are unsigned, so a note of
        // fewer than 12 ticks would wrap to a huge value.
        const uint32_t len = n.length > kEighth ? n.length - 30 : n.length - 12;
        // Notes that begin on an odd eighth are 8 softer, which marks the beat. A start at tick
        // 720 is eighth 3, so 92 becomes 84. Sections begin on bar lines, so the parity holds
        // throughout the piece.
        lead.note(n.start, len, Lead, n.key + kTranspose, leadVelocity + ((n.start / kEighth) % 2 ? -8 : 0));
    }
    // The first character is read without a null test, so a section lacking a counter-melody must
    // hold "" and not a null pointer.
    if (*s.counterTune) {
        for (const Note& n : melody(s.counterTune, start))
            counter.note(n.start, n.length - 20, Counter, n.key + kTranspose, 62);
    }

    const std::vector<Slot> harmony = chordSlots(s.progression, start);
    for (size_t i = 0; i < harmony.size(); ++i) {
        const Slot& slot = harmony[i];
        const Chord& c = slot.harmony;

        // Pad: the chord held, voiced around middle C.
        const int padVelocity = s.style == Style::Full ? 58 : s.style == Style::Light ? 40 : 48;
        // Tones are placed one by one in the octave from key 55 to 66, so chords come out inverted
        // and the voices move little between them. C major, sounding as D, becomes 62, 66 and 57.
        for (int t : c.tones)
            pad.note(slot.start, slot.length, Pad, above(c.root + t + kTranspose, 55), padVelocity);

        // Bass: root and fifth, with a pickup in the longer slots.
        const int root = above(c.root + kTranspose, 33);
        // The root lies between 33 and 44, which puts the fifth between 40 and 51. A written C
        // gives 38 and 45.
        const int fifth = root + 7;
        const int bassVelocity = s.style == Style::Light ? 62 : 80;
        // A whole bar is divided into 3 + 1 + 2 + 2 eighths, with the short second note as the
        // pickup.
        if (slot.length == kBar) {
            bass.note(slot.start, 3 * kEighth - 20, Bass, root, bassVelocity);
            bass.note(slot.start + 3 * kEighth, kEighth - 20, Bass, root, bassVelocity - 14);
            bass.note(slot.start + 4 * kEighth, 2 * kEighth - 20, Bass, fifth, bassVelocity - 6);
            // The lyrical style ends on the root an octave up. Elsewhere the last note is the
            // fifth, an octave lower in even slots: for a written C, 33 when i is even and 45 when
            // it is odd. The index counts slots, so a bar with two chords shifts the alternation.
            bass.note(slot.start + 6 * kEighth, 2 * kEighth - 20, Bass, s.style == Style::Lyrical ? root + 12 : fifth - 12 + 12 * (i % 2), bassVelocity - 10);
        } else {
            // The two quarters fill half a bar, the length a slot has when its bar names two
            // chords.
            bass.note(slot.start, 2 * kEighth - 20, Bass, root, bassVelocity);
            bass.note(slot.start + 2 * kEighth, 2 * kEighth - 20, Bass, fifth, bassVelocity - 10);
        }

        // Arpeggio: eighths walking up and down the chord.
        std::vector<int> keys;
        // Here the intervals are added after the root is placed, so the chord stays in root
        // position, followed by its copy an octave higher. A written C gives 50, 54, 57, 62, 66,
        // 69.
        for (int octave : {0, 12})
            for (int t : c.tones)
                keys.push_back(above(c.root + kTranspose, 50) + t + octave);
        // Indices into keys, not intervals: the C chord plays 50, 57, 62, 66, 69, 66, 62, 57. The
        // smallest chord supplies six keys, so index 5 exists and the later modulus is just a
        // guard.
        static const int pattern[] = {0, 2, 3, 4, 5, 4, 3, 2};
        // Eight steps in a whole bar, four in half a bar, which then gets half of the pattern.
        const uint32_t steps = slot.length / kEighth;
        for (uint32_t k = 0; k < steps; ++k) {
            // The flowing style enters the pattern at its fifth entry, so it starts at the top,
            // goes down through indices 5, 4, 3, 2 and then climbs again.
            const int idx = pattern[(k + (s.style == Style::Flowing ? 4 : 0)) % 8] % int(keys.size());
            const int vel = (k % 2 ? 48 : 60) + (s.style == Style::Light ? 8 : 0);
            if (s.style == Style::Lyrical && k % 2)
                continue;   // the lyrical section breathes: quarter notes
            arp.note(slot.start + k * kEighth, (s.style == Style::Lyrical ? 2 : 1) * kEighth - 10, Arp, keys[size_t(idx)], vel);
        }
    }

    // Drums: a groove per style, a small fill closing the section.
    for (uint32_t bar = 0; bar < 8; ++bar) {
        // The drum loop ignores the slots and runs through eight bars whatever the progression
        // holds.
        const uint32_t b = start + bar * kBar;
        const bool fill = bar == 7;
        for (uint32_t e = 0; e < 8; ++e) {
            const uint32_t t = b + e * kEighth;
            // The last two eighths of the section give way to four sixteenths of 120 ticks: high,
            // low, mid, low tom, or tambourine in the light style. The continue keeps the groove
            // from sounding on top.
            if (fill && e >= 6) {
                const int toms[] = {HighTom, MidTom};
                drums.note(t, kEighth / 2, Drums, s.style == Style::Light ? Tambourine : toms[e - 6], 70);
                drums.note(t + kEighth / 2, kEighth / 2, Drums, s.style == Style::Light ? Tambourine : LowTom, 64);
                continue;
            }
            switch (s.style) {
            case Style::Light:
                drums.note(t, kEighth / 2, Drums, Shaker, e % 2 ? 38 : 52);
                if (e == 0)
                    drums.note(t, kEighth, Drums, Kick, 60);
                break;
            case Style::Lyrical:
                if (e % 2 == 0)
                    drums.note(t, kEighth, Drums, Ride, e == 0 ? 58 : 46);
                if (e == 0 || e == 4)
                    drums.note(t, kEighth, Drums, Kick, 72);
                if (e == 2 || e == 6)
                    drums.note(t, kEighth, Drums, SideStick, 58);
                break;
            // Gentle, Flowing and Full share this groove and differ in the extra kick, the
            // backbeat and the open hat.
            default:
                drums.note(t, kEighth / 2, Drums, ClosedHat, e % 2 ? 40 : 56);
                // Styles other than Gentle add a softer kick on the eighth after beat three.
                if (e == 0 || e == 4 || (s.style != Style::Gentle && e == 5))
                    drums.note(t, kEighth, Drums, Kick, e == 5 ? 60 : 78);
                if (e == 2 || e == 6)
                    drums.note(t, kEighth, Drums, s.style == Style::Gentle ? SideStick : Snare,
                               s.style == Style::Full ? 74 : 62);
                // Sounds in bars 1, 3 and 5, counted from 0. Bar 7 is odd too, but its last eighth
                // belongs to the fill.
                if (s.style == Style::Full && e == 7 && bar % 2)
                    drums.note(t, kEighth, Drums, OpenHat, 46);
                break;
            }
        }
    }
    if (s.style == Style::Full || s.style == Style::Flowing)
        drums.note(start, kBar / 2, Drums, Crash, 70);
}

// Sends a channel's starting instrument and mix at tick 0, ahead of the music that addSection or
// finishFanfare writes.
void setUpChannel(MidiTrack& t, int channel, int program, int volume, int pan, int reverb)
{
    // The percussion channel gets no program change, so the 0 that callers pass for it has no
    // effect.
    if (channel != Drums)
        t.program(0, channel, program);
    t.control(0, channel, 7, volume);
    t.control(0, channel, 10, pan);
    t.control(0, channel, 91, reverb);
}

} // namespace

// Lays five sections end to end: 40 bars, or 76800 ticks, about 92 seconds at this tempo. The
// first track carries tempo and metre but no notes, as is customary in a format 1 file.
QByteArray stageMusic()
{
    MidiTrack conductor(QStringLiteral("Tavrelon01"));
    conductor.tempo(0, 104);
    conductor.timeSignature(0, 4, 4);
    MidiTrack lead(QStringLiteral("Melody")), counter(QStringLiteral("Counter")), arp(QStringLiteral("Arpeggio")),
        pad(QStringLiteral("Pad")), bass(QStringLiteral("Bass")), drums(QStringLiteral("Drums"));
    setUpChannel(lead, Lead, Flute, 104, 64, 50);
    setUpChannel(counter, Counter, Vibraphone, 80, 40, 60);
    setUpChannel(arp, Arp, NylonGuitar, 84, 84, 50);
    setUpChannel(pad, Pad, SlowStrings, 72, 52, 70);
    setUpChannel(bass, Bass, FingerBass, 100, 64, 20);
    setUpChannel(drums, Drums, 0, 88, 64, 40);

    // A: the theme. A': its answer, closing home. B: a lyrical turn to the
    // subdominant. C: a light music-box interlude. A'': the theme with a
    // counter-melody, ending on the dominant so the loop falls back into A.
    const char* theme =
        "E5:3 D5:1 C5:2 E5:2  A5:4 G5:2 E5:2  F5:3 E5:1 D5:2 C5:2  D5:6 r:2 "
        "E5:3 D5:1 C5:2 G5:2  A5:3 B5:1 C6:2 A5:2  G5:2 F5:2 E5:2 D5:2  D5:2 E5:2 D5:4";
    // Tunes total 64 eighths and progressions have eight bars; an edit that breaks this would let
    // a section overlap the next or leave a gap.
    const Section sections[] = {
        {theme, "C | Am | F | G | C | Am | Dm | G", Flute, NylonGuitar, Style::Gentle, ""},
        {"E5:3 D5:1 C5:2 E5:2  A5:4 G5:2 E5:2  F5:3 E5:1 D5:2 F5:2  G5:6 r:2 "
         "C6:3 B5:1 A5:2 G5:2  A5:2 G5:2 E5:2 C5:2  D5:3 E5:1 F5:2 B4:2  C5:6 r:2",
         "C | Am | F | G | C | Am | Dm G | C", Flute, NylonGuitar, Style::Flowing, ""},
        {"A4:2 C5:2 F5:3 E5:1  D5:2 B4:2 G4:4  G4:2 B4:2 E5:3 D5:1  C5:6 r:2 "
         "F5:3 E5:1 D5:2 A4:2  B4:2 D5:2 G5:4  E5:3 F5:1 G5:2 E5:2  F5:2 E5:2 D5:4",
         "F | G | Em | Am | Dm | G | Em Am | Dm G", Clarinet, NylonGuitar, Style::Lyrical, ""},
        {"C6:2 B5:2 A5:2 E5:2  F5:4 A5:4  G5:2 E5:2 C5:2 E5:2  D5:8 "
         "C6:2 B5:2 A5:2 C6:2  D6:4 C6:2 A5:2  G5:3 A5:1 G5:2 F5:2  E5:2 F5:2 G5:4",
         "Am | F | C | G | Am | F | C Dm | G", MusicBox, Marimba, Style::Light, ""},
        {theme, "C | Am | F | G | C | Am | Dm | G", Flute, NylonGuitar, Style::Full,
         "C5:8  C5:4 E5:4  A4:8  B4:8  G4:8  E5:4 C5:4  F4:4 A4:4  B4:4 G4:4"},
    };
    // The running start tick: 0, 15360, 30720 and so on.
    uint32_t at = 0;
    for (const Section& s : sections) {
        addSection(lead, counter, arp, pad, bass, drums, s, at);
        at += 8 * kBar;
    }
    // After the loop, at is the end of the last bar. Passing it as the end tick keeps the full
    // final bar in the piece, so a repeat comes in on the beat.
    return midiFile({conductor, lead, counter, arp, pad, bass, drums}, at);
}

// Builds a separate piece of 20 quarters, ten seconds at 120 beats a minute. Its keys sound as
// written, with no kTranspose, and it gives channels 0 to 4 instruments of its own.
QByteArray finishFanfare()
{
    MidiTrack conductor(QStringLiteral("Tavrelon02"));
    conductor.tempo(0, 120);
    conductor.timeSignature(0, 4, 4);
    MidiTrack trumpet(QStringLiteral("Trumpet")), brass(QStringLiteral("Brass")), low(QStringLiteral("Low brass")),
        strings(QStringLiteral("Strings")), timpani(QStringLiteral("Timpani")), drums(QStringLiteral("Drums"));
    // Levels kept close to the stage music's, so the change is festive, not loud.
    setUpChannel(trumpet, 0, Trumpet, 96, 64, 50);
    setUpChannel(brass, 1, Brass, 70, 44, 60);
    setUpChannel(low, 2, Trombone, 76, 84, 50);
    setUpChannel(strings, 3, Strings, 70, 64, 70);
    setUpChannel(timpani, 4, Timpani, 80, 64, 50);
    setUpChannel(drums, Drums, 0, 72, 64, 50);

    // Three values of about 0.667 make a triplet filling two eighths. The tune totals 40 eighths,
    // which equals the 20 quarters given as the end tick, so a longer last note would need a later
    // end.
    const char* tune =
        "G4:0.667 G4:0.667 G4:0.666 C5:3 G4:1 C5:2 "
        "E5:0.667 E5:0.667 E5:0.666 E5:3 D5:1 C5:2 "
        "F5:2 A5:2 G5:2 F5:1 D5:1 "
        "E5:0.667 F5:0.667 G5:0.666 C6:14";
    // The last C6 is the one note longer than six eighths, so it alone gets velocity 112.
    for (const Note& n : melody(tune, 0))
        trumpet.note(n.start, n.length - (n.length > kEighth ? 20 : 10), 0, n.key, n.length > 6 * kEighth ? 112 : 100);

    // Brass hits and held chords under the tune.
    struct Hit { double beat; double beats; std::vector<const char*> keys; };
    // Positions and lengths are in quarters: 1.5 becomes tick 720, and 0.5 becomes 240 ticks less
    // the gap of 20.
    const Hit hits[] = {
        {0, 1, {"C4", "E4", "G4"}}, {1.5, 0.5, {"C4", "E4", "G4"}}, {2, 2, {"C4", "E4", "G4"}},
        {4, 1, {"A3", "C4", "E4"}}, {5.5, 0.5, {"A3", "C4", "E4"}}, {6, 2, {"A3", "C4", "E4"}},
        {8, 2, {"F3", "A3", "C4", "F4"}}, {10, 2, {"G3", "B3", "D4", "G4"}},
        {12, 7, {"C4", "E4", "G4", "C5"}}};
    for (const Hit& h : hits)
        for (const char* k : h.keys)
            brass.note(uint32_t(h.beat * kTicksPerQuarter), uint32_t(h.beats * kTicksPerQuarter) - 20, 1,
                       keyNumber(QString::fromLatin1(k)), 88);
    // Three parallel arrays, read together by the loop below: name, start and length in quarters.
    // An added root needs an entry in each and a higher loop bound.
    const char* roots[] = {"C3", "A2", "F2", "G2", "C2"};
    const double rootBeats[] = {0, 4, 8, 10, 12};
    const double rootLengths[] = {4, 4, 2, 2, 7};
    for (int i = 0; i < 5; ++i)
        low.note(uint32_t(rootBeats[i] * kTicksPerQuarter), uint32_t(rootLengths[i] * kTicksPerQuarter) - 20, 2,
                 keyNumber(QString::fromLatin1(roots[i])), 100);
    for (const char* k : {"C4", "G4", "C5", "E5"})
        strings.note(12 * kTicksPerQuarter, 7 * kTicksPerQuarter, 3, keyNumber(QString::fromLatin1(k)), 80);

    // Timpani on the downbeats, a roll into the last chord.
    for (int beat : {0, 4, 8, 10})
        timpani.note(uint32_t(beat * kTicksPerQuarter), kTicksPerQuarter, 4, keyNumber(QString::fromLatin1(beat == 10 ? "G2" : "C3")), 100);
    for (int i = 0; i < 16; ++i)
        timpani.note(uint32_t(10.5 * kTicksPerQuarter) + uint32_t(i) * kTicksPerQuarter / 8, kTicksPerQuarter / 8, 4,
                     keyNumber(QStringLiteral("G2")), 60 + i * 3);
    timpani.note(12 * kTicksPerQuarter, 2 * kTicksPerQuarter, 4, keyNumber(QStringLiteral("C2")), 118);
    drums.note(0, kTicksPerQuarter, Drums, Crash, 90);
    drums.note(12 * kTicksPerQuarter, 4 * kTicksPerQuarter, Drums, Crash, 110);
    // Six strokes of 80 ticks fill the quarter before beat 12 and grow from velocity 60 to 100,
    // leading into the last chord and its crash.
    for (int i = 0; i < 6; ++i)
        drums.note(uint32_t(11 * kTicksPerQuarter) + uint32_t(i) * kTicksPerQuarter / 6, kTicksPerQuarter / 6, Drums, Snare, 60 + i * 8);

    return midiFile({conductor, trumpet, brass, low, strings, timpani, drums}, 20 * kTicksPerQuarter);
}

} // namespace gen
