#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

// One way the game reads a picture file, giving the picture it read.
struct PictureReading {
    const char* name;
    std::function<QImage(const QString&)> read;
    bool players; // a player's picture, not the game's own data
};

// Every way the game reads a picture file the player or the game names: the
// corner a picture set is written from, the picker's preview, the framed
// stage picture, and the game's own data pictures.
const std::vector<PictureReading>& everyPictureReader();
