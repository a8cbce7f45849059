#pragma once

#include <QImage>

namespace edit {

// How a stage picture's 36 pieces tell apart.
struct PieceLikeness {
    // Pieces with little inner detail that some other such piece matches in
    // colour, quarter by quarter: the player cannot know which goes where.
    int lookalikes = 0;
    bool tooAlike() const;
};

// For a stage picture as it will be written; one of another size is measured
// scaled to the board.
PieceLikeness pieceLikeness(const QImage& stagePicture);

// The line shown under a preview whose frame holds such a picture.
QString pieceHintText();

} // namespace edit
