#pragma once

#include "platform/Surface.h"

#include <QString>
#include <vector>

namespace edit {

// A source picture as the player named it, and the stage picture file it becomes.
struct PictureRow {
    QString source;
    QString target;
};

// Writes a picture set: loads the template into `working`, then for each row
// in order lays the top-left 324×324 of its source over `working` (a smaller
// source covers only its own part) and saves `working` to the row's target.
//
// Every source is read before anything is written, so a source that is also
// a target gives its old pixels. Each target is replaced whole or not at all.
// The first row whose source cannot be read or whose target cannot be
// written ends the run with AppError naming the file and the reason; the
// rows before it are written, the rows after it are left as they were.
void writePictureSet(const QString& templatePath, const std::vector<PictureRow>& rows, platform::Surface& working);

} // namespace edit
