#include "rules/Framing.h"
#include "rules/Orientation.h"

#include <gtest/gtest.h>

namespace framing {
// How a failing check prints a frame.
void PrintTo(const Frame& f, std::ostream* out) { *out << "(" << f.origin.x() << ", " << f.origin.y() << ") side " << f.side; }
} // namespace framing

using framing::Frame;

TEST(Framing, TheDefaultIsTheTopLeftStagePicture)
{
    const QSize photo(4000, 3000);
    EXPECT_EQ(framing::defaultFrame(photo), (Frame{{0, 0}, 324}));
    // Clamping keeps it: the default is a frame like any other.
    EXPECT_EQ(framing::clamped(framing::defaultFrame(photo), photo), (Frame{{0, 0}, 324}));
}

// A frame the player has not set opens on the largest centred square of a
// picture larger than the stage picture; one that fits keeps its place.
TEST(Framing, AnUnsetFrameOpensOnTheLargestCentredSquare)
{
    const struct {
        QSize picture;
        Frame opening;
    } cases[] = {
        {{4000, 3000}, {{500, 0}, 3000}},
        {{324, 500}, {{0, 88}, 324}},
        {{324, 324}, {{0, 0}, 324}},
        {{200, 900}, {{0, 0}, 200}},
        {{100, 100}, {{0, 0}, 100}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(framing::openingFrame(c.picture), c.opening) << c.picture.width() << "x" << c.picture.height();
        EXPECT_EQ(framing::clamped(Frame{}, c.picture), c.opening) << c.picture.width() << "x" << c.picture.height();
    }
    EXPECT_EQ(framing::moved(Frame{}, {10, 0}, QSize(4000, 3000)), (Frame{{510, 0}, 3000}));
}

TEST(Framing, LargestCentredSquareOfTheUprightPicture)
{
    const struct {
        QSize stored;
        int orientation;
        Frame centred;
    } cases[] = {
        {{4000, 3000}, 1, {{500, 0}, 3000}},
        // Stored on its side: the player sees it 3000 wide and 4000 high.
        {{4000, 3000}, 6, {{0, 500}, 3000}},
        {{4000, 3000}, 8, {{0, 500}, 3000}},
        // Mirrored: the same size as stored.
        {{4000, 3000}, 2, {{500, 0}, 3000}},
        {{325, 1000}, 1, {{0, 337}, 325}},
    };
    // The side is the shorter side of the upright picture and the rest is halved: (4000 - 3000) /
    // 2 = 500. An odd rest rounds down, so 1000 - 325 = 675 gives 337.
    for (const auto& c : cases) {
        const QSize upright = exif::shownSize(c.orientation, c.stored);
        EXPECT_EQ(framing::largestCentred(upright), c.centred) << c.orientation;
    }
}

TEST(Framing, StoredRectOfAFrameUnderEveryOrientation)
{
    // A 324 frame at (10, 20) of a picture stored 4000×3000.
    const Frame f{{10, 20}, 324};
    const QSize stored(4000, 3000);
    // 334 is 10 + 324 and 344 is 20 + 324, the frame's far edges, which a mirrored axis measures
    // from the other side. Under 6 the shown y becomes the stored x, 20, and the shown x runs
    // backwards along the stored height: 3000 - 334 = 2666.
    const struct {
        int orientation;
        QRect rect;
    } cases[] = {
        {1, {10, 20, 324, 324}},          {2, {4000 - 334, 20, 324, 324}}, {3, {4000 - 334, 3000 - 344, 324, 324}},
        {4, {10, 3000 - 344, 324, 324}},  {5, {20, 10, 324, 324}},         {6, {20, 3000 - 334, 324, 324}},
        {7, {4000 - 344, 3000 - 334, 324, 324}}, {8, {4000 - 344, 10, 324, 324}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exif::storedRect(c.orientation, f.rect(), stored), c.rect) << c.orientation;
}

TEST(Framing, MovesAndResizesStayInsideAndSquare)
{
    const QSize photo(4000, 3000);
    const struct {
        const char* what;
        Frame result;
        Frame expected;
    } cases[] = {
        {"moved to the bottom-right corner", framing::moved({{0, 0}, 324}, {10000, 10000}, photo), {{3676, 2676}, 324}},
        {"moved past the top-left", framing::moved({{100, 100}, 500}, {-300, -50}, photo), {{0, 50}, 500}},
        {"grown about its centre", framing::resized({{1000, 1000}, 400}, 600, photo), {{900, 900}, 600}},
        {"grown at an edge, pushed back in", framing::resized({{3676, 0}, 324}, 1000, photo), {{3000, 0}, 1000}},
        {"grown past the shorter side", framing::resized({{1000, 0}, 500}, 5000, photo), {{0, 0}, 3000}},
        {"shrunk below the stage picture", framing::resized({{1000, 1000}, 400}, 10, photo), {{1038, 1038}, 324}},
        {"clamped from outside", framing::clamped({{-50, 2900}, 200}, photo), {{0, 2676}, 324}},
        {"clamped too large", framing::clamped({{0, 0}, 3500}, photo), {{0, 0}, 3000}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result, c.expected) << c.what << ": " << ::testing::PrintToString(c.result);
        EXPECT_TRUE(QRect(QPoint(), photo).contains(c.result.rect())) << c.what;
    }
}

TEST(Framing, APictureSmallerThanAStagePictureIsNotFramed)
{
    // One short side is enough to rule a picture out, however long the other is.
    for (const QSize small : {QSize(200, 200), QSize(323, 4000), QSize(4000, 100)}) {
        EXPECT_TRUE(framing::tooSmallToFrame(small));
        // Whatever the player did, the frame stays the top-left corner.
        EXPECT_EQ(framing::clamped({{50, 50}, 900}, small).origin, QPoint(0, 0));
        EXPECT_EQ(framing::moved(Frame{}, {30, 30}, small).origin, QPoint(0, 0));
    }
    // With no room for 324 pixels the default frame shrinks to the picture's own side.
    EXPECT_EQ(framing::defaultFrame(QSize(200, 200)).rect(), QRect(0, 0, 200, 200));
    EXPECT_FALSE(framing::tooSmallToFrame(QSize(324, 324)));
    // A caller taking a smaller stage picture frames smaller pictures, down to its side.
    EXPECT_FALSE(framing::tooSmallToFrame(QSize(200, 200), 100));
    // The side stops at 100 and the centre stays at 125, so the origin is 125 - 50 = 75. The outer
    // parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(framing::resized({{50, 50}, 150}, 10, QSize(200, 200), 100), (Frame{{75, 75}, 100}));
    EXPECT_EQ(framing::defaultFrame(QSize(200, 200), 100), (Frame{{0, 0}, 100}));
}

TEST(Framing, PreviewAndPictureCoordinatesMapBothWays)
{
    // 4000×3000 shown in a 200×200 preview: 1 preview pixel is 20 picture pixels.
    const double scale = framing::previewScale({4000, 3000}, {200, 200});
    EXPECT_DOUBLE_EQ(scale, 0.05);
    EXPECT_EQ(framing::toPreview({{500, 0}, 3000}, scale), QRectF(25, 0, 150, 150));
    // The point lies on the picture's bottom edge, one past the last row, 2999: the mapping only
    // divides by the scale and doesn't clamp.
    EXPECT_EQ(framing::toPicture(QPointF(25, 150), scale), QPoint(500, 3000));
    // The longer side sets the scale, whichever way the picture stands.
    EXPECT_DOUBLE_EQ(framing::previewScale({3000, 4000}, {200, 200}), 0.05);
}
