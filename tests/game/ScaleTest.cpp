#include "tests/game/GameTest.h"

#include "rules/BoardGeometry.h"
#include "tests/support/PictureDifference.h"

#include <QTest>
#include <QWindow>
#include <cmath>

using namespace board;

// The game on a dense screen: the test runs with QT_SCALE_FACTOR set. The
// 640×480 scene is drawn at the screen's ratio; pictures keep their pixels
// crisp at whole ratios and are smoothed at fractional ones; texts use the
// screen's own resolution; every click reaches the target under it.

namespace {

bool wholeRatio(qreal ratio) { return ratio == std::floor(ratio); }

// Each pixel of `picture` as an n×n block.
QImage pixelBlocks(const QImage& picture, int n)
{
    QImage blocks(picture.size() * n, QImage::Format_RGB32);
    for (int y = 0; y < blocks.height(); ++y)
        for (int x = 0; x < blocks.width(); ++x)
            blocks.setPixel(x, y, picture.pixel(x / n, y / n));
    return blocks;
}

// Aligned 2×2 blocks whose pixels are not all alike: a picture doubled from
// half the resolution has none.
int mixedBlocks(const QImage& image)
{
    int n = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            n += image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p || image.pixel(x + 1, y + 1) != p;
        }
    return n;
}

} // namespace

class Scaled : public Game {
protected:
    void SetUp() override
    {
        Game::SetUp();
        game->show();
        ratio = game->devicePixelRatioF();
        ASSERT_GT(ratio, 1.0) << "run with QT_SCALE_FACTOR above 1";
    }

    // What `control` shows on a grab of the whole window, in device pixels.
    QImage onGrab(const QWidget* control) const
    {
        const QImage grab = game->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRectF logical(control->mapTo(game, QPoint(0, 0)), control->size());
        return grab.copy(QRectF(logical.topLeft() * ratio, logical.size() * ratio).toRect());
    }

    qreal ratio = 1;
};

TEST_F(Scaled, TheBoardIsDrawnAtTheScreensRatio)
{
    const QImage board = onGrab(game->N_ImaMain1);
    const QImage picture = shown();
    ASSERT_EQ(board.size(), QSize(kSize, kSize) * ratio);
    if (wholeRatio(ratio)) {
        EXPECT_TRUE(board == pixelBlocks(picture, static_cast<int>(ratio))) << "pixels are not whole blocks";
    } else {
        const QImage smooth = picture.scaled(board.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage blocky = picture.scaled(board.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        EXPECT_LT(meanDifference(board, smooth), 2.0);
        EXPECT_LT(2 * meanDifference(board, smooth), meanDifference(board, blocky)) << "uneven blocks, not smoothed";
    }
}

TEST_F(Scaled, TextsUseTheScreensResolution)
{
    if (!wholeRatio(ratio))
        GTEST_SKIP() << "pixel blocks only exist at whole ratios";
    // The clock's white digits have edges finer than one pixel of the scene.
    EXPECT_GT(mixedBlocks(onGrab(game->N_LabTimer1)), 40);
    EXPECT_EQ(mixedBlocks(onGrab(game->N_ImaMain1)), 0);
}

TEST_F(Scaled, EveryClickReachesTheTargetUnderIt)
{
    startRound();
    QWindow* window = game->windowHandle();
    ASSERT_NE(window, nullptr);
    // The centre and two inner corners of each piece area.
    const QPoint spots[] = {{kPiece / 2, kPiece / 2}, {1, 1}, {kPiece - 2, kPiece - 2}};
    for (int cell = 0; cell < kCells; ++cell)
        for (const QPoint spot : spots) {
            const QPoint at = game->N_ImaMain1->mapTo(game, QPoint(cellX(cell), cellY(cell)) + spot);
            QTest::mouseClick(window, Qt::LeftButton, {}, at);
            EXPECT_EQ(game->N_FlgSelect1, 1) << "cell " << cell;
            EXPECT_EQ(game->N_IntSelCell1, cell) << "cell " << cell << " at " << spot.x() << "," << spot.y();
            // The same cell again only drops the selection.
            QTest::mouseClick(window, Qt::LeftButton, {}, at);
            ASSERT_EQ(game->N_FlgSelect1, 0);
        }
}

// Full screen and back at the screen's ratio: the window has its place and
// size again to the pixel, at a fractional ratio too.
TEST_F(Scaled, FullScreenAndBackKeepsTheWindowToThePixel)
{
    game->move(101, 77);
    QCoreApplication::processEvents();
    const QRect before = game->geometry();
    const QRect native(game->windowHandle()->position() * ratio, game->windowHandle()->size() * ratio);
    for (int trip = 0; trip < 2; ++trip) {
        game->N_MenFull1Click();
        ASSERT_TRUE(QTest::qWaitFor([this] { return game->isFullScreen(); }, 2000));
        game->N_MenFull1Click();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !game->isFullScreen(); }, 2000));
        QCoreApplication::processEvents();
        EXPECT_EQ(game->geometry(), before) << "trip " << trip;
        EXPECT_EQ(QRect(game->windowHandle()->position() * ratio, game->windowHandle()->size() * ratio), native)
            << "trip " << trip;
    }
}
