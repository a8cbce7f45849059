#pragma once

#include <QString>

// What the player's status display and pause item say.
namespace console::playerText {

inline const QString kMidiPlay = QStringLiteral("MIDIPLAY");
inline const QString kMidiPause = QStringLiteral("MIDIPAUSE");
inline const QString kWavePlay = QStringLiteral("WAVEPLAY");
inline const QString kPause = QStringLiteral("一時停止(&E)");
inline const QString kResume = QStringLiteral("再開(&E)");

} // namespace console::playerText
