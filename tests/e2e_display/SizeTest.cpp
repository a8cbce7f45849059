/*
 * Plays the game at several window sizes and checks the board by matching screenshots, piece by
 * piece, with the stage picture. A polled client rectangle gives the scene's place, the place
 * gives a 640×480 picture, and its board part gives a list of piece numbers to compare with the
 * solved or the scripted order. The first test carries one round through maximized, own and double
 * size, then starts the game again in the same session to find the size kept. The second writes
 * the settings before the start and goes full screen at the desktop's mode.
 */
#include "rules/BoardGeometry.h"
#include "tests/support/BoardReading.h"
#include "tests/support/GoldenShuffle.h"
#include "tests/support/PictureDifference.h"
#include "tests/support/XSession.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString kTitle = QStringLiteral("TavrelonKDQ Ver 0.7");

QString gameWindow(XSession& x)
{
    return x.xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                      QLatin1Char('^') + kTitle + QLatin1Char('$')})
        .split('\n', Qt::SkipEmptyParts)
        .value(0);
}

// Polls the game's client area until `done` holds; returns it as last seen.
QRect waitForClient(XSession& x, const QString& id, const std::function<bool(QRect)>& done, int ms = 5000)
{
    QRect client;
    // A timeout is not reported here: the last rectangle comes back either way, so the caller has
    // to check it again.
    XSession::waitFor([&] { return done(client = x.clientRect(id)); }, ms);
    return client;
}

// Where the scene is shown in a client area whose menu bar is `menu` high.
QRect scenePlace(const QRect& client, int menu)
{
    const QRect area(client.x(), client.y() + menu, client.width(), client.height() - menu);
    // The smaller ratio lets the whole scene fit. A 2560×1400 area gives min(4, 2.917), so the
    // scene becomes 1867×1400 with bars left and right.
    const double scale = std::min(area.width() / 640.0, area.height() / 480.0);
    QRect placed(0, 0, qRound(640 * scale), qRound(480 * scale));
    placed.moveCenter(area.center());
    return placed;
}

// The scene read back at its own size from where it is shown scaled.
QImage sceneAt(XSession& x, const QRect& placed)
{
    // The place is 4:3 up to rounding, so ignoring the aspect distorts next to nothing and gives
    // exactly 640×480, where scene coordinates hold again.
    return x.screenshot().copy(placed).scaled(640, 480, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The piece each cell of a board read back from a scaled screen shows: the
// closest of the 36, when it is clearly that one.
std::vector<int> scaledArrangement(const QImage& board, const QImage& stage)
{
    // 0 stays for a cell that was not recognized; pieces count from 1, so such a list cannot equal
    // the solved one.
    std::vector<int> pieces(board::kCells, 0);
    for (int cell = 0; cell < board::kCells; ++cell) {
        // Leaves out 4 pixels on each side of a 48-pixel piece, where smooth scaling mixes in the
        // neighbours.
        const QImage shown = board.copy(board::cellX(cell) + 4, board::cellY(cell) + 4, 40, 40);
        double best = 255, second = 255;
        int bestPiece = 0;
        for (int p = 1; p <= board::kCells; ++p) {
            const double d = meanDifference(shown, stage.copy(board::cellX(p - 1) + 4, board::cellY(p - 1) + 4, 40, 40));
            if (d < best) {
                // The old best is still the runner-up. Differences of 9, 30 and 4 end with best 4
                // and second 9.
                second = best;
                best = d;
                bestPiece = p;
            } else if (d < second) {
                second = d;
            }
        }
        // Close is not enough, the runner-up must be more than twice as far: 4 against 9 is
        // accepted, 5 against 9 leaves 0, and so do two equal pieces.
        if (best < 12 && second > 2 * best)
            pieces[cell] = bestPiece;
    }
    return pieces;
}

std::vector<int> solved()
{
    std::vector<int> pieces(board::kCells);
    for (int i = 0; i < board::kCells; ++i)
        pieces[i] = i + 1;
    return pieces;
}

// A missing question is recorded without ending the test, and Return is sent regardless; the
// caller's waitForExit tells whether the game really ended.
void quit(XSession& x)
{
    x.key(QStringLiteral("Escape"));
    if (!x.waitForFocus(QStringLiteral("確認"), 5000))
        ADD_FAILURE() << "no quit question";
    x.key(QStringLiteral("Return"));
}

} // namespace

TEST(EndToEndSize, MaximizedTheScenePlaysScaledAndTheSizeIsThereAtTheNextStart)
{
    XSession x(XServer::Xvfb, {2560, 1440});
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    ASSERT_TRUE(x.startWindowManager());
    ASSERT_TRUE(x.startGame());
    ASSERT_TRUE(x.waitForWindow(kTitle, 8000).isValid());
    const QString id = gameWindow(x);
    // 1440 lines: the first start takes the step of 1.5, 960×720.
    QRect client = waitForClient(x, id, [](QRect c) { return c.width() == 960; });
    ASSERT_EQ(client.width(), 960);
    // A scene 960 wide is 720 high, so the rest is the menu bar. The later size checks count on
    // this height staying the same.
    const int menu = client.height() - 720;
    ASSERT_GT(menu, 10) << "a menu bar above the scene";
    QImage stage(x.dataPath(QStringLiteral("001.bmp")));
    stage = stage.convertToFormat(QImage::Format_RGB32);

    // Maximized by the window manager: the scene fills the height, centred.
    x.command(QStringLiteral("wmctrl"),
              {QStringLiteral("-i"), QStringLiteral("-r"), id, QStringLiteral("-b"), QStringLiteral("add,maximized_vert,maximized_horz")});
    client = waitForClient(x, id, [](QRect c) { return c.width() == 2560; });
    ASSERT_EQ(client.width(), 2560);
    const QRect placed = scenePlace(client, menu);
    const double scale = placed.width() / 640.0;
    // All 1440 lines would give 3; the menu bar and the manager's frame take some of them, and 2.5
    // still asks for more than 1200.
    EXPECT_GT(scale, 2.5);
    std::vector<int> pieces;
    // The board lies at (158, 88) in the scene, 324 pixels square. The assignment inside the
    // condition keeps the last reading, so a failure below prints what was seen.
    XSession::waitFor([&] { return (pieces = scaledArrangement(sceneAt(x, placed).copy(158, 88, 324, 324), stage)) == solved(); }, 3000);
    EXPECT_EQ(pieces, solved()) << "the solved stage picture, scaled";

    // A click where the board is seen starts a round; the pointer then leaves
    // the board so that no frame is drawn over the pieces.
    x.click(placed.x() + int(320 * scale), placed.y() + int(250 * scale));
    x.xdotool({QStringLiteral("mousemove"), QString::number(placed.x() + 10), QString::number(placed.y() + 10)});
    XSession::waitFor([&] { return (pieces = scaledArrangement(sceneAt(x, placed).copy(158, 88, 324, 324), stage)) == kGoldenShuffle; }, 5000);
    EXPECT_EQ(pieces, kGoldenShuffle) << "the scripted shuffle, scaled";

    // Ctrl+0: the scene at its own size, pixel for pixel.
    x.key(QStringLiteral("ctrl+0"));
    client = waitForClient(x, id, [](QRect c) { return c.width() == 640; });
    ASSERT_EQ(client.size(), QSize(640, 480 + menu));
    QImage board;
    XSession::waitFor(
        [&] {
            board = x.screenshot().copy(client.x() + 158, client.y() + menu + 88, 324, 324);
            return arrangement(board, stage) == kGoldenShuffle;
        },
        5000);
    EXPECT_EQ(arrangement(board, stage), kGoldenShuffle) << "the board one to one";
    for (int cell = 0; cell < board::kCells; ++cell) {
        // Pieces count from 1 and cells from 0: a cell holding piece 7 is compared with cell 6 of
        // the stage.
        const int p = kGoldenShuffle[cell] - 1;
        EXPECT_EQ(meanDifference(board.copy(board::cellX(cell), board::cellY(cell), 48, 48),
                                 stage.copy(board::cellX(p), board::cellY(p), 48, 48)),
                  0.0)
            << "cell " << cell;
    }

    // Two steps up, and the next start opens at that size.
    x.key(QStringLiteral("ctrl+plus"));
    // The second step goes by another key, so both shortcuts must work for the width to reach
    // 1280.
    x.key(QStringLiteral("ctrl+equal"));
    client = waitForClient(x, id, [](QRect c) { return c.width() == 1280; });
    ASSERT_EQ(client.size(), QSize(1280, 960 + menu));
    const QRect doubled(client.x(), client.y() + menu, 1280, 960);
    XSession::waitFor([&] { return (pieces = scaledArrangement(sceneAt(x, doubled).copy(158, 88, 324, 324), stage)) == kGoldenShuffle; }, 3000);
    EXPECT_EQ(pieces, kGoldenShuffle) << "the scene at twice its size";
    // Written down once the window rests.
    const QString settings = x.env(QStringLiteral("XDG_CONFIG_HOME")) + QStringLiteral("/tavrelon/settings.ini");
    // Polled before quitting, so the width must be on disk while the game still runs. The file is
    // opened anew each time, as it may not exist at first.
    EXPECT_TRUE(XSession::waitFor(
        [&] {
            QFile f(settings);
            return f.open(QIODevice::ReadOnly) && f.readAll().contains("width=1280");
        },
        3000));
    quit(x);
    ASSERT_EQ(x.waitForExit(5000), 0);
    ASSERT_TRUE(x.startGame());
    ASSERT_TRUE(x.waitForWindow(kTitle, 8000).isValid());
    client = waitForClient(x, gameWindow(x), [](QRect c) { return c.width() == 1280; });
    EXPECT_EQ(client.size(), QSize(1280, 960 + menu));
    const QRect again(client.x(), client.y() + menu, 1280, 960);
    XSession::waitFor([&] { return (pieces = scaledArrangement(sceneAt(x, again).copy(158, 88, 324, 324), stage)) == solved(); }, 3000);
    EXPECT_EQ(pieces, solved()) << "the scene scaled again at the next start";
    quit(x);
    EXPECT_EQ(x.waitForExit(5000), 0);
}

TEST(EndToEndSize, FullScreenAtTheDesktopsResolutionSwitchesNoMode)
{
    XSession x(XServer::XorgDummy);
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    const QString desktop = x.outputMode();
    ASSERT_EQ(desktop, QStringLiteral("1280x1024+0+0"));
    const QString config = x.env(QStringLiteral("XDG_CONFIG_HOME")) + QStringLiteral("/tavrelon");
    ASSERT_TRUE(QDir().mkpath(config));
    QFile settings(config + QStringLiteral("/settings.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[display]\ndesktopFullScreen=true\n");
    // Closing flushes the buffered text, which the game could otherwise miss when it starts.
    settings.close();

    ASSERT_TRUE(x.startGame());
    ASSERT_TRUE(x.waitForWindow(kTitle, 8000).isValid());
    const QString id = gameWindow(x);
    // No window manager runs in this test, so the focus is set directly, and F2 waits until the
    // window has it.
    x.xdotool({QStringLiteral("windowfocus"), id});
    ASSERT_TRUE(XSession::waitFor([&] { return x.xdotool({QStringLiteral("getwindowfocus")}).trimmed() == id; }, 3000));
    x.key(QStringLiteral("F2"));
    QRect window;
    XSession::waitFor([&] { return (window = x.windowRect(kTitle)) == QRect(0, 0, 1280, 1024); }, 3000);
    EXPECT_EQ(window, QRect(0, 0, 1280, 1024));
    EXPECT_EQ(x.outputMode(), desktop) << "no mode switch";
    // 1280×960 between bars of 32 lines.
    QImage stage(x.dataPath(QStringLiteral("001.bmp")));
    stage = stage.convertToFormat(QImage::Format_RGB32);
    std::vector<int> pieces;
    // The scale is min(1280/640, 1024/480) = 2, and (1024 - 960) / 2 leaves 32 lines above the
    // scene.
    const QRect placed(0, 32, 1280, 960);
    XSession::waitFor([&] { return (pieces = scaledArrangement(sceneAt(x, placed).copy(158, 88, 324, 324), stage)) == solved(); }, 3000);
    EXPECT_EQ(pieces, solved());
    quit(x);
    EXPECT_EQ(x.waitForExit(5000), 0);
    EXPECT_EQ(x.outputMode(), desktop);
}
