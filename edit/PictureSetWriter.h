#pragma once

#include "platform/widgets/Surface.h"
#include "rules/Framing.h"

#include <QString>
#include <functional>
#include <stop_token>
#include <vector>

namespace edit {

// A source picture as the player named it, the square of it the player
// framed, and the stage picture file it becomes.
struct PictureRow {
    QString source;
    QString target;
    framing::Frame frame{};
};

// Writes a picture set: loads the template into `working`, then for each row
// in order lays its framed square, as the player sees the picture and scaled
// to 324×324, over `working` and saves `working` to the row's target, in the
// template's pixel format. A source narrower or lower than 324 is laid over
// the top-left corner unscaled and covers only its own part.
//
// Every source is read before anything is written, so a source that is also
// a target gives its old pixels. A source that cannot be read or a target
// that cannot be written ends the run with AppError naming the file and the
// reason (the first such row's), and no target is replaced: the pictures
// take their targets' places only once all of them are written.
//
// Once `stop` is requested before the pictures take their places, the write
// ends with DecodeCancelled and no target is replaced. `progress`, called
// from any of the reading threads, counts the sources read.
void writePictureSet(const QString& templatePath, const std::vector<PictureRow>& rows, platform::Surface& working,
                     std::stop_token stop = {}, const std::function<void(int read)>& progress = {});

} // namespace edit
