#pragma once

#include "Assets.h"

// One function per stage theme.
namespace gen {

QImage harbourPicture(Variant v);    // stage 1
QImage lakePicture(Variant v);       // stage 2
QImage shrinePicture(Variant v);     // stage 3
QImage reefPicture(Variant v);       // stage 4

} // namespace gen
