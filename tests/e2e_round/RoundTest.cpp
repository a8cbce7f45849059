#include "rules/BoardGeometry.h"
#include "tests/support/BoardReading.h"
#include "tests/support/GoldenShuffle.h"
#include "tests/support/PictureDifference.h"
#include "tests/support/XSession.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// One round of the real program: start it with a click, check the scripted
// arrangement on screen, solve it by clicking pairs, read the results and
// find the new high score in the save file.

namespace {

const QString kTitle = QStringLiteral("TavrelonKDQ Ver 0.7");

int whitePixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == qRgb(255, 255, 255);
    return n;
}

} // namespace

TEST(EndToEnd, ARoundFromTheFirstClickToANewHighScore)
{
    XSession x;
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    {
        QFile save(x.dataPath("SeveData.wqr"));
        ASSERT_TRUE(save.open(QIODevice::WriteOnly | QIODevice::Truncate));
        save.write("250\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    }
    ASSERT_TRUE(x.startGame());
    const QRect window = x.waitForWindow(kTitle, 10000);
    ASSERT_TRUE(window.isValid()) << "main window never appeared";

    const QPoint board(window.left() + 158, window.bottom() + 1 - 480 + 88);
    const QPoint away(window.left() + 60, window.bottom() + 1 - 480 + 60);
    auto boardShot = [&] { return x.screenshot().copy(board.x(), board.y(), 324, 324); };
    QImage stage(x.dataPath("001.bmp"));
    stage = stage.convertToFormat(QImage::Format_RGB32);
    std::vector<int> solved(36);
    for (int cell = 0; cell < 36; ++cell)
        solved[cell] = cell + 1;
    ASSERT_TRUE(XSession::waitFor([&] { return arrangement(boardShot(), stage) == solved; }, 5000))
        << "the solved board never showed";
    const QImage highScoreBefore = x.screenshot().copy(window.left() + 456, window.bottom() + 1 - 480 + 10, 177, 30);

    // The first click starts the round; the pointer leaves the board before
    // the shuffle ends so that no frame is drawn.
    QElapsedTimer round;
    x.click(board.x() + 162, board.y() + 162);
    round.start();
    x.xdotool({"mousemove", QString::number(away.x()), QString::number(away.y())});
    std::vector<int> pieces;
    XSession::waitFor([&] { return (pieces = arrangement(boardShot(), stage)) == kGoldenShuffle; }, 10000);
    ASSERT_EQ(pieces, kGoldenShuffle);

    // Solve it: put each cell's own piece there with one click pair.
    for (int cell = 0; cell < 36; ++cell) {
        if (pieces[cell] == cell + 1)
            continue;
        const int from = static_cast<int>(std::find(pieces.begin(), pieces.end(), cell + 1) - pieces.begin());
        x.click(board.x() + board::cellX(cell) + 20, board.y() + board::cellY(cell) + 20);
        x.click(board.x() + board::cellX(from) + 20, board.y() + board::cellY(from) + 20);
        std::swap(pieces[cell], pieces[from]);
        ASSERT_TRUE(XSession::waitFor([&] { return arrangement(boardShot(), stage)[cell] == cell + 1; }, 5000))
            << "piece " << cell + 1 << " never reached its cell";
    }
    const qint64 solvedAt = round.elapsed();
    x.xdotool({"mousemove", QString::number(away.x()), QString::number(away.y())});

    // The clock sees it within a tick; the wipe then rolls the whole stage picture over the board.
    XSession::waitFor([&] { return meanDifference(boardShot(), stage) < 1.0; }, 10000);
    EXPECT_LT(meanDifference(boardShot(), stage), 1.0) << "the finished picture is not on the board";

    // The next click shows the results over the empty frame.
    x.click(board.x() + 200, board.y() + 40);
    const QPoint client(window.left(), window.bottom() + 1 - 480);
    const QRect values[] = {QRect(320, 180, 150, 48), QRect(320, 230, 150, 52), QRect(320, 320, 150, 64)};
    QImage shot;
    XSession::waitFor(
        [&] {
            shot = x.screenshot();
            return std::all_of(std::begin(values), std::end(values),
                               [&](const QRect& value) { return whitePixels(shot.copy(value.translated(client))) > 100; })
                && meanDifference(shot.copy(window.left() + 456, client.y() + 10, 177, 30), highScoreBefore) > 1.0;
        },
        5000);
    for (const QRect& value : values)
        EXPECT_GT(whitePixels(shot.copy(value.translated(client))), 100) << "no result at " << value.y();
    EXPECT_GT(meanDifference(shot.copy(window.left() + 456, client.y() + 10, 177, 30), highScoreBefore), 1.0)
        << "the high score on screen did not change";

    // Quit with Escape and Yes: the save file holds the new high score.
    x.key("Escape");
    ASSERT_TRUE(x.waitForFocus(QStringLiteral("確認"), 5000)) << "no quit question";
    x.key("Return");
    ASSERT_EQ(x.waitForExit(5000), 0);
    QFile save(x.dataPath("SeveData.wqr"));
    ASSERT_TRUE(save.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = save.readAll().split('\n');
    ASSERT_GE(lines.size(), 6);
    const int high = lines[0].trimmed().toInt();
    // Clock and gauge run together, so a round scores about 200 per clock tick left.
    const int ticksLeftAtMost = 300 - static_cast<int>((solvedAt - 1500) / 400) + 3;
    const int ticksLeftAtLeast = 300 - static_cast<int>(solvedAt / 400) - 5;
    EXPECT_EQ(high % 50, 0);
    EXPECT_GE(high, 200 * ticksLeftAtLeast - 200) << "solved after " << solvedAt << " ms";
    EXPECT_LE(high, 200 * ticksLeftAtMost + 200) << "solved after " << solvedAt << " ms";
}
