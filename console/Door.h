#pragma once

#include <QString>

// All the game asks of the console window: where its files are, and the music.
class QWidget;

namespace console {

// The file `name` in the data directory.
QString dataPath(const QString& name);

// Plays the file the music box names over and over; returns that file.
QString startStageMusic();
// Plays the finishing music once; a missing file is reported. The box then
// names the stage's music again.
void playFinishingMusic(const QString& stageMusic);
// Stops the music the game started, if it still plays.
void stopMusic();

// Names the box's file by its full path: a name relative to the data
// directory becomes absolute, an absolute one stays.
void anchorMusicFile();
// Brings the console window up in front; the first time centred on the
// monitor that shows `game`.
void show(const QWidget* game);

} // namespace console
