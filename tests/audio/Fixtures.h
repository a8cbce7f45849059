#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// Small media files made by the tests themselves.
namespace fixtures {

// A format-0 MIDI file at 120 beats a minute, 480 ticks a beat: `notes` piano
// notes one after another, each `ticksPerNote` long (240 ticks = 0.25 s).
QByteArray midiFile(int notes, int ticksPerNote = 240);
void writeFile(const QString& path, const QByteArray& data);

// The left sample of frame i of track t on the test disc; the right one is its negative.
std::int16_t discSample(int track, int frame);
// A BIN/CUE image of audio tracks with `sectors[k]` sectors each; returns the .cue path.
QString writeDiscImage(const QString& dir, const std::vector<int>& sectors);

// A 16-bit stereo 44.1 kHz PCM WAV of `frames` frames of a square wave.
QByteArray wavFile(int frames, std::int16_t amplitude);

// How a WAV file stores its samples (encoding 1 is PCM, 3 floating point).
struct WaveFormat {
    int rate;
    int channels;
    int bits;
    int encoding = 1;
};
// A WAV file of `dataBytes` bytes of samples: a square wave of integer PCM
// at full scale, or, with `audible` false, zeros left as a hole in the file,
// so that a long file costs the disk nothing.
void writeWave(const QString& path, const WaveFormat& format, qint64 dataBytes, bool audible = true);

// Points SDL's disk driver at a file of its own; call before any sound is played.
QString useDiskAudio(const QString& dir);
// The 16-bit stereo samples written so far.
std::vector<std::int16_t> readDiskAudio(const QString& path);
int peak(const std::vector<std::int16_t>& samples, std::size_t from = 0);

}
