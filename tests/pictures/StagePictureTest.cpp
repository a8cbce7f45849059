#include "platform/Downscale.h"
#include "platform/Exif.h"
#include "platform/FramePreview.h"
#include "platform/PieceHint.h"
#include "rules/DataFiles.h"
#include "rules/Framing.h"
#include "rules/Orientation.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PictureFiles.h"

#include <QDir>
#include <gtest/gtest.h>

// The frame's place in the stored picture holds exactly what the player saw in it.
TEST(Framing, StoredRectHoldsTheFramedPixelsForEveryOrientation)
{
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

TEST(PieceHint, ASkyIsTooAlikeAndTheStagePicturesAreNot)
{
    const QImage clear = sky(4000, 3000);
    const struct {
        const char* what;
        framing::Frame frame;
    } skies[] = {{"the top-left corner", {}}, {"the whole height", framing::largestCentred(clear.size())}};
    for (const auto& s : skies) {
        const QImage stage = platform::downscaleSquare(clear, s.frame.rect(), 324);
        const auto likeness = platform::pieceLikeness(stage);
        EXPECT_TRUE(likeness.tooAlike()) << s.what << ": " << likeness.lookalikes;
    }
    for (const QLatin1String name : files::kStagePictures) {
        const QImage stage(QDir(defaultDataDir()).filePath(name));
        ASSERT_FALSE(stage.isNull()) << name.data();
        const auto likeness = platform::pieceLikeness(stage);
        EXPECT_FALSE(likeness.tooAlike()) << name.data() << ": " << likeness.lookalikes;
        // Seen through a preview decoded at half size, as the dialog sees a large photo.
        const platform::PicturePreview half{stage.scaled(162, 162, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), {324, 324}};
        const auto seen = platform::pieceLikeness(platform::stagePictureFromPreview(half, {}));
        EXPECT_FALSE(seen.tooAlike()) << name.data() << ": " << seen.lookalikes;
    }
}
