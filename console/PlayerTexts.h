#pragma once

#include <QCoreApplication>
#include <QString>

// What the player's status display and pause item say.
namespace console::playerText {

inline const QString kMidiPlay = QStringLiteral("MIDIPLAY");
inline const QString kMidiPause = QStringLiteral("MIDIPAUSE");
inline const QString kWavePlay = QStringLiteral("WAVEPLAY");
// The pause item's captions, in the player's language once it is chosen.
inline QString pause() { return QCoreApplication::translate("TN_FrmSystem1", "一時停止(&E)"); }
inline QString resume() { return QCoreApplication::translate("TN_FrmSystem1", "再開(&E)"); }

} // namespace console::playerText
