/*
 * Checks the verdict of pieceLikeness from both sides: crops of a sky must count as too alike,
 * while the stage pictures in the default data directory must not. Each stage picture is judged
 * twice, once as loaded and once rebuilt from a half-size preview.
 */
#include "edit/FramePreview.h"
#include "edit/PieceHint.h"
#include "platform/pictures/Downscale.h"
#include "rules/DataFiles.h"
#include "rules/Framing.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PictureFiles.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(PieceHint, ASkyIsTooAlikeAndTheStagePicturesAreNot)
{
    const QImage clear = sky(4000, 3000);
    const struct {
        const char* what;
        framing::Frame frame;
    } skies[] = {{"the top-left corner", framing::defaultFrame(clear.size())}, {"the whole height", framing::largestCentred(clear.size())}};
    for (const auto& s : skies) {
        // Both frames end at 324 pixels square, so the whole-height one shrinks 3000 rows by about
        // 9.3 to 1.
        const QImage stage = platform::downscaleSquare(clear, s.frame.rect(), 324);
        const auto likeness = edit::pieceLikeness(stage);
        EXPECT_TRUE(likeness.tooAlike()) << s.what << ": " << likeness.lookalikes;
    }
    for (const QLatin1String name : files::kStagePictures) {
        const QImage stage(QDir(defaultDataDir()).filePath(name));
        // A file that fails to load gives a null image; stopping here keeps it from being judged.
        ASSERT_FALSE(stage.isNull()) << name.data();
        const auto likeness = edit::pieceLikeness(stage);
        EXPECT_FALSE(likeness.tooAlike()) << name.data() << ": " << likeness.lookalikes;
        // Seen through a preview decoded at half size, as the dialog sees a large photo.
        const platform::PicturePreview half{stage.scaled(162, 162, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), {324, 324}};
        // Halving to 162 pixels loses fine detail, and the verdict must survive that.
        const auto seen = edit::pieceLikeness(edit::stagePictureFromPreview(half, {}));
        EXPECT_FALSE(seen.tooAlike()) << name.data() << ": " << seen.lookalikes;
    }
}
