/*
 * Checks, for the eight EXIF orientations, that cutting the frame's stored rectangle and then
 * turning it gives the same pixels as turning the whole picture and then cutting the frame.
 */
#include "platform/pictures/Downscale.h"
#include "platform/pictures/Exif.h"
#include "rules/Framing.h"
#include "rules/Orientation.h"
#include "tests/support/PictureFiles.h"

#include <gtest/gtest.h>

// The frame's place in the stored picture holds exactly what the player saw in it.
TEST(Framing, StoredRectHoldsTheFramedPixelsForEveryOrientation)
{
    // The sides differ, so a missed swap shows, and the frame, reaching 335 and 329, fits either
    // way up.
    const QImage stored = photoLike(400, 340, 7);
    const framing::Frame f{{11, 5}, 324};
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const QImage upright = platform::orient(stored, orientation);
        ASSERT_EQ(upright.size(), exif::shownSize(orientation, stored.size()));
        const QRect inStored = exif::storedRect(orientation, f.rect(), stored.size());
        EXPECT_EQ(platform::orient(stored.copy(inStored), orientation),
                  upright.copy(f.rect()).convertToFormat(QImage::Format_RGB32))
            << orientation;
    }
}
