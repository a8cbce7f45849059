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
    ASSERT_TRUE(XSession::waitFor([&] { return x.windowRect(QStringLiteral("TavrelonKDQ Ver 0.7")).topLeft() == QPoint(0, 0); }, 10000))
        << "the window never filled the screen";
    auto click = [&](QPoint scene) {
        const QPoint p = onScreen(scene);
        x.click(p.x(), p.y());
    };
    auto pointerAway = [&] {
        const QPoint p = onScreen(QPoint(60, 420));
        x.xdotool({"mousemove", QString::number(p.x()), QString::number(p.y())});
    };
    // Whether each cell of `shot` holds the piece `pieces` gives it, as the solved board showed it.
    auto shows = [&](const QImage& shot, const QImage& solved, const std::vector<int>& pieces) {
        for (int cell = 0; cell < board::kCells; ++cell)
            if (meanDifference(shot.copy(cellInside(cell)), solved.copy(cellInside(pieces[cell] - 1))) >= 3.0)
                return false;
        return true;
    };

    pointerAway();
    const QImage solved = x.waitForStableScreenshot(5000);
    click(screen::kBoard.center());
    pointerAway();
    // The shuffle is over once the board shows the scripted arrangement.
    QImage before;
    XSession::waitFor([&] { return shows(before = x.screenshot(), solved, kGoldenShuffle); }, 10000);
    const int from = static_cast<int>(std::find(kGoldenShuffle.begin(), kGoldenShuffle.end(), 1) - kGoldenShuffle.begin());
    ASSERT_GT(meanDifference(before.copy(cellInside(0)), before.copy(cellInside(from))), 10.0)
        << "the round did not start: the cells still look alike";

    const QPoint corner = screen::kBoard.topLeft() + QPoint(20, 20);
    click(corner + QPoint(board::cellX(0), board::cellY(0)));
    click(corner + QPoint(board::cellX(from), board::cellY(from)));
    pointerAway();
    std::vector<int> swapped = kGoldenShuffle;
    std::swap(swapped[0], swapped[from]);
    QImage after;
    XSession::waitFor([&] { return shows(after = x.screenshot(), solved, swapped); }, 5000);
    EXPECT_LT(meanDifference(after.copy(cellInside(0)), before.copy(cellInside(from))), 3.0) << "piece 1 did not come home";
    EXPECT_LT(meanDifference(after.copy(cellInside(from)), before.copy(cellInside(0))), 3.0) << "the other piece did not move";
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, PointerInFullScreen,
                         ::testing::Values(FullScreen{"ModeSwitched", XServer::XorgDummy, {1280, 1024}, {0, 0}, 1.0},
                                           FullScreen{"Scaled", XServer::XvfbWithoutRandr, {1280, 720}, {160, 0}, 1.5}),
                         [](const auto& info) { return std::string(info.param.name); });
