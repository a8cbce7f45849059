#include "rules/BoardGeometry.h"
#include "rules/ScreenGeometry.h"
#include "tests/support/GoldenShuffle.h"
#include "tests/support/PictureDifference.h"
#include "tests/support/XSession.h"

#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// The real pointer plays a round in full screen: with the monitor switched to
// 640×480, and, where the screen cannot switch, with the scene scaled between
// black bars. The start click, a pick and a swap land on the cells the player
// sees.

namespace {

struct FullScreen {
    const char* name;
    XServer server;
    QSize screen;
    QPoint offset; // where the scene's top-left lies on the screen
    double scale;  // screen pixels per scene pixel
};

class PointerInFullScreen : public ::testing::TestWithParam<FullScreen> {
protected:
    QPoint onScreen(QPoint scene) const
    {
        const FullScreen& f = GetParam();
        return f.offset + QPoint(int(std::lround(scene.x() * f.scale)), int(std::lround(scene.y() * f.scale)));
    }
    // The inside of a cell on the screen, clear of the frames drawn on its edges.
    QRect cellInside(int cell) const
    {
        const QPoint topLeft = screen::kBoard.topLeft() + QPoint(board::cellX(cell), board::cellY(cell));
        return QRect(onScreen(topLeft + QPoint(8, 8)), onScreen(topLeft + QPoint(board::kPiece - 8, board::kPiece - 8)));
    }
};

} // namespace

TEST_P(PointerInFullScreen, StartsARoundAndSwapsTwoPieces)
{
    XSession x(GetParam().server, GetParam().screen);
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    {
        QFile save(x.dataPath(QStringLiteral("SeveData.wqr")));
        ASSERT_TRUE(save.open(QIODevice::WriteOnly | QIODevice::Truncate));
        save.write("0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n");
    }
    ASSERT_TRUE(x.startGame());
    ASSERT_TRUE(x.waitForWindow(QStringLiteral("TavrelonKDQ Ver 0.7"), 10000).isValid());
    XSession::sleepMs(1500);
    auto click = [&](QPoint scene) {
        const QPoint p = onScreen(scene);
        x.click(p.x(), p.y());
    };
    auto pointerAway = [&] {
        const QPoint p = onScreen(QPoint(60, 420));
        x.xdotool({"mousemove", QString::number(p.x()), QString::number(p.y())});
        XSession::sleepMs(400);
    };

    click(screen::kBoard.center());
    pointerAway();
    XSession::sleepMs(2500); // the shuffle
    const int from = static_cast<int>(std::find(kGoldenShuffle.begin(), kGoldenShuffle.end(), 1) - kGoldenShuffle.begin());
    const QImage before = x.screenshot();
    ASSERT_GT(meanDifference(before.copy(cellInside(0)), before.copy(cellInside(from))), 10.0)
        << "the round did not start: the cells still look alike";

    const QPoint corner = screen::kBoard.topLeft() + QPoint(20, 20);
    click(corner + QPoint(board::cellX(0), board::cellY(0)));
    XSession::sleepMs(150);
    click(corner + QPoint(board::cellX(from), board::cellY(from)));
    pointerAway();
    const QImage after = x.screenshot();
    EXPECT_LT(meanDifference(after.copy(cellInside(0)), before.copy(cellInside(from))), 3.0) << "piece 1 did not come home";
    EXPECT_LT(meanDifference(after.copy(cellInside(from)), before.copy(cellInside(0))), 3.0) << "the other piece did not move";
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, PointerInFullScreen,
                         ::testing::Values(FullScreen{"ModeSwitched", XServer::XorgDummy, {1280, 1024}, {0, 0}, 1.0},
                                           FullScreen{"Scaled", XServer::XvfbWithoutRandr, {1280, 720}, {160, 0}, 1.5}),
                         [](const auto& info) { return std::string(info.param.name); });
