#pragma once

#include <QString>

// What the player's status display and pause item say.
namespace playerText {

inline const QString MidiPlay = QStringLiteral("MIDIPLAY");
inline const QString MidiPause = QStringLiteral("MIDIPAUSE");
inline const QString WavePlay = QStringLiteral("WAVEPLAY");
inline const QString Pause = QStringLiteral("一時停止(&E)");
inline const QString Resume = QStringLiteral("再開(&E)");

}
