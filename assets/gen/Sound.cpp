// The three sound effects, synthesised as 16-bit mono PCM at 44.1 kHz.

#include "Assets.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <vector>

namespace gen {

namespace {

constexpr int kRate = 44100;

using Samples = std::vector<double>;

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A bell-like partial stack with an exponential decay, added into the buffer.
void bell(Samples& out, double start, int midi, double length, double level, double decay)
{
    const double hz = noteHz(midi);
    const struct { double ratio, amp, decayScale; } partials[] = {
        {1.0, 1.0, 1.0}, {2.0, 0.45, 1.6}, {3.01, 0.22, 2.3}, {4.2, 0.12, 3.0}};
    const int first = int(start * kRate);
    const int count = int(length * kRate);
    for (int i = 0; i < count && first + i < int(out.size()); ++i) {
        const double t = double(i) / kRate;
        const double attack = std::min(1.0, t / 0.004);
        double v = 0;
        for (const auto& p : partials)
            v += p.amp * std::exp(-t * decay * p.decayScale) * std::sin(2 * M_PI * hz * p.ratio * t);
        out[first + i] += level * attack * v;
    }
}

// A soft square-ish tone (odd harmonics) with attack and release ramps.
void tone(Samples& out, double start, double hz, double length, double level)
{
    const int first = int(start * kRate);
    const int count = int(length * kRate);
    for (int i = 0; i < count && first + i < int(out.size()); ++i) {
        const double t = double(i) / kRate;
        const double env = std::min({1.0, t / 0.005, (length - t) / 0.02});
        const double w = 2 * M_PI * hz * t;
        const double v = std::sin(w) + std::sin(3 * w) / 3 * 0.6 + std::sin(5 * w) / 5 * 0.3;
        out[first + i] += level * std::max(0.0, env) * v;
    }
}

QByteArray wav(const Samples& samples)
{
    double peak = 0;
    for (double s : samples)
        peak = std::max(peak, std::abs(s));
    // Headroom: effects are mixed on top of the music.
    const double gain = peak > 0 ? 0.6 / peak : 1.0;

    const quint32 dataBytes = quint32(samples.size() * 2);
    QByteArray out(44 + int(dataBytes), '\0');
    char* p = out.data();
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, p + at); };
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, p + at); };
    std::copy_n("RIFF", 4, p);
    put32(4, 36 + dataBytes);
    std::copy_n("WAVEfmt ", 8, p + 8);
    put32(16, 16);
    put16(20, 1);               // PCM
    put16(22, 1);               // mono
    put32(24, kRate);
    put32(28, kRate * 2);       // byte rate
    put16(32, 2);               // block align
    put16(34, 16);              // bits per sample
    std::copy_n("data", 4, p + 36);
    put32(40, dataBytes);
    for (size_t i = 0; i < samples.size(); ++i) {
        const double v = std::clamp(samples[i] * gain, -1.0, 1.0);
        put16(44 + int(i) * 2, quint16(qint16(std::lround(v * 32767))));
    }
    return out;
}

} // namespace

QByteArray warningTone()
{
    // Two short, bright pips: noticeable without being harsh.
    Samples s(int(0.22 * kRate), 0.0);
    tone(s, 0.0, noteHz(88), 0.08, 0.6);
    tone(s, 0.10, noteHz(88), 0.11, 0.6);
    return wav(s);
}

QByteArray completionChime()
{
    // Rising major arpeggio of bells that rings out.
    Samples s(int(1.9 * kRate), 0.0);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        bell(s, 0.09 * i, notes[i], 1.9 - 0.09 * i, 1.0 - 0.08 * i, 2.6);
    bell(s, 0.36, 88, 1.5, 0.35, 3.2);
    return wav(s);
}

QByteArray advanceJingle()
{
    // A quick "onward" figure: G C E G, then a held C-E-G chord.
    Samples s(int(1.5 * kRate), 0.0);
    const int run[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) {
        tone(s, 0.1 * i, noteHz(run[i]), 0.09, 0.35);
        bell(s, 0.1 * i, run[i] + 12, 0.6, 0.25, 6.0);
    }
    for (int n : {72, 76, 79, 84})
        bell(s, 0.42, n, 1.08, 0.45, 2.8);
    return wav(s);
}

} // namespace gen
