#include "tests/game/FullScreenTest.h"

#include "platform/system/Settings.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>

namespace {

struct Size {
    const char* name;
    QSize area; // what the window gives the scene below its menu bar
};

// 1.5 and 2 fill the area; the free size leaves bars beside a 1.25 scene.
const Size kSizes[] = {{"OneAndAHalf", {960, 720}}, {"Double", {1280, 960}}, {"Free", {1000, 600}}};

class ScaledWindow : public FullScreen, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override
    {
        FullScreen::SetUp();
        const QSize chrome = game->size() - game->centralWidget()->size();
        game->resize(GetParam().area + chrome);
        ASSERT_TRUE(QTest::qWaitFor([this] { return stage() && stage()->size() == GetParam().area; }, 2000));
        ASSERT_EQ(game->centralWidget(), stage());
    }

    // A press and release where the player sees scene point `p`, through the
    // window, as the window system delivers it.
    void clickScene(QPoint p)
    {
        const QPoint inView = stage()->mapFromScene(QPointF(p) + QPointF(0.5, 0.5));
        QTest::mouseClick(game->windowHandle(), Qt::LeftButton, {}, stage()->viewport()->mapTo(game, inView));
    }
    void moveToScene(QPoint p)
    {
        const QPoint inView = stage()->mapFromScene(QPointF(p) + QPointF(0.5, 0.5));
        QTest::mouseMove(game->windowHandle(), stage()->viewport()->mapTo(game, inView));
    }
};

} // namespace

TEST_P(ScaledWindow, TheSceneFillsTheAreaCentredWithItsShape)
{
    const QSize area = GetParam().area;
    const double scale = std::min(area.width() / 640.0, area.height() / 480.0);
    const QRect placed = stage()->placement();
    EXPECT_NEAR(placed.width(), 640 * scale, 1);
    EXPECT_NEAR(placed.height(), 480 * scale, 1);
    EXPECT_NEAR(placed.center().x(), area.width() / 2, 1);
    EXPECT_NEAR(placed.center().y(), area.height() / 2, 1);
    EXPECT_TRUE(game->menuBar()->isVisible()) << "the menu bar stays the window's own";
    EXPECT_EQ(game->client->size(), QSize(640, 480)) << "the scene keeps its own coordinates";
}

TEST_P(ScaledWindow, ClicksReachTheCellsTheyAreSeenOn)
{
    clickScene({320, 250}); // the board, between rounds: a round starts
    ASSERT_EQ(game->N_FlgRound1, 1);
    while (game->N_TimEffect2->enabled())
        game->N_TimEffect2->fire();
    const struct {
        QPoint at;
        int cell;
    } points[] = {
        {{185, 115}, 0},  // the middle of the first piece
        {{212, 100}, 6},  // the gap after it belongs to the next column's target
        {{211, 100}, 0},  // one pixel to the left still the first
        {{165, 146}, 1},  // the top rows of the piece below
        {{485, 380}, 35}, // beyond the board's right edge, level with the last row
        {{486, 300}, 33},
    };
    for (const auto& p : points) {
        moveToScene(p.at);
        clickScene(p.at);
        EXPECT_EQ(game->N_FlgSelect1, 1) << p.at.x() << "," << p.at.y();
        EXPECT_EQ(game->N_IntSelCell1, p.cell) << p.at.x() << "," << p.at.y();
        clickScene(p.at); // the same cell again: the selection is dropped
        EXPECT_EQ(game->N_FlgSelect1, 0);
    }
    // The give-up zone asks.
    dialogs->answers = {false};
    clickScene({570, 218});
    EXPECT_EQ(dialogs->shown.size(), 1);
}

TEST_P(ScaledWindow, TheEditScreensButtonsTakeTheirClicks)
{
    game->N_MenEdit1Click();
    ASSERT_TRUE(game->Edit[0]->isVisible());
    clickScene({470, 103}); // N_LabNext1: page 2
    EXPECT_FALSE(game->Edit[0]->isVisible());
    EXPECT_TRUE(game->Edit[8]->isVisible());
    clickScene({356, 397}); // N_LabButton10: cancel
    EXPECT_FALSE(game->N_ImaMain3->isVisible());
}

// The bars are black, and the scene's pixels, its corners among them, are the
// scene's own, not the stage's fill beneath.
TEST_P(ScaledWindow, TheBarsAreBlackAndTheSceneCoversTheRest)
{
    const QImage shot = stage()->viewport()->grab().toImage();
    const QImage scene = game->client->grab().toImage();
    const QRect placed = stage()->placement();
    const QPoint bars[] = {{placed.left() / 2, placed.center().y()}, {(placed.right() + shot.width()) / 2, placed.center().y()},
                           {placed.center().x(), placed.top() / 2}};
    for (QPoint p : bars) {
        if (!placed.contains(p) && shot.rect().contains(p)) {
            EXPECT_EQ(QColor(shot.pixel(p)), QColor(Qt::black)) << p.x() << "," << p.y();
        }
    }
    // The scene's corners, each in a flat patch of its picture, as they are
    // at its own size give or take the smoothing.
    for (QPoint s : {QPoint(0, 0), QPoint(639, 0), QPoint(0, 479), QPoint(639, 479)}) {
        const QPoint at = stage()->mapFromScene(QPointF(s) + QPointF(0.5, 0.5));
        const QColor seen(shot.pixel(at)), own(scene.pixel(s));
        EXPECT_NEAR(seen.red(), own.red(), 24) << s.x() << "," << s.y();
        EXPECT_NEAR(seen.green(), own.green(), 24) << s.x() << "," << s.y();
        EXPECT_NEAR(seen.blue(), own.blue(), 24) << s.x() << "," << s.y();
    }
}

TEST_P(ScaledWindow, OwnSizeAgainPutsTheScenePixelForPixel)
{
    game->resize(game->minimumSize());
    ASSERT_TRUE(QTest::qWaitFor([this] { return game->centralWidget() == game->client; }, 2000));
    EXPECT_EQ(game->client->size(), QSize(640, 480));
    EXPECT_EQ(game->N_ImaMain1->mapTo(game, QPoint()), QPoint(158, 88) + game->client->mapTo(game, QPoint()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScaledWindow, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.name); });
