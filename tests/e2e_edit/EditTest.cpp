/*
 * Replaces a stage picture through the edit panel and checks the result twice, on the screen and
 * in the written 001.bmp. The expected picture is made from the same source image with the
 * downscale and framing functions called directly, before the game starts. Each input waits for
 * what it depends on: the panel before the click into the box, the question's focus before Return.
 */
#include "platform/pictures/Downscale.h"
#include "rules/BoardGeometry.h"
#include "rules/Framing.h"
#include "rules/ScreenGeometry.h"
#include "tests/support/PictureDifference.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/XSession.h"

#include <gtest/gtest.h>

// The player's own photo as stage 1: F4, its name typed into the first box,
// the write confirmed, and the board shows the photo's largest centred
// square solved, framed without the picker.

namespace {

const QString kTitle = QStringLiteral("TavrelonKDQ Ver 0.7");
const QString kQuestion = QStringLiteral("確認");

// Judged cell by cell, because one wrong piece would drown in a mean over the board: a difference
// of 40 in one of 36 cells averages to about 1.1.
bool showsPhoto(const QImage& board, const QImage& photo)
{
    for (int cell = 0; cell < board::kCells; ++cell) {
        const QRect piece(board::cellX(cell), board::cellY(cell), board::kPiece, board::kPiece);
        if (meanDifference(board.copy(piece), photo.copy(piece)) >= 2.0)
            return false;
    }
    return true;
}

} // namespace

TEST(EndToEnd, APhotoTypedIntoTheFirstBoxBecomesStageOne)
{
    XSession x;
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    const QImage original = photoLike(800, 600, 12);
    // Of 800×600 this takes the 600×600 square starting at x = 100 and shrinks it to 324.
    const QImage photo = platform::downscaleSquare(original, framing::largestCentred(original.size()).rect(), 324);
    const QString path = x.dataPath("holiday.jpg");
    writeBytes(path, jpegBytes(original, 100));

    ASSERT_TRUE(x.startGame());
    const QRect window = x.waitForWindow(kTitle, 10000);
    ASSERT_TRUE(window.isValid()) << "main window never appeared";
    // Measured from the bottom, so that whatever stands above the scene is skipped. QRect's
    // bottom() is the last row inside, hence the + 1.
    const QPoint client(window.left(), window.bottom() + 1 - screen::kHeight);
    auto at = [&](QPoint p) { return client + p; };
    const QRect boardOnScreen = screen::kBoard.translated(client);
    const QRect clientOnScreen(client, QSize(screen::kWidth, screen::kHeight));
    const QImage boardBefore = x.waitForStableScreenshot(5000, boardOnScreen).copy(boardOnScreen);

    // A click makes the window the active one, which its shortcut keys need.
    const QPoint title = at(QPoint(100, 60));
    x.click(title.x(), title.y());
    const QImage clientBefore = x.screenshot().copy(clientOnScreen);
    x.key("F4");
    ASSERT_TRUE(x.waitForChange(clientOnScreen, clientBefore, 5000)) << "F4 showed no edit panel";
    const QPoint box = at(screen::editBox(0).center());
    x.click(box.x(), box.y());
    // Selects what the box already holds, so that the typed path replaces it.
    x.key("ctrl+a");
    x.xdotool({"type", "--delay", "5", path});
    const QPoint write = at(screen::kWrite.center());
    x.click(write.x(), write.y());
    // Return sent before the question has the focus would go to another window.
    ASSERT_TRUE(x.waitForFocus(kQuestion, 5000)) << "the write asked nothing";
    x.key("Return"); // Yes, the default answer
    QImage shown;
    // Keeps the last board seen, so after a timeout the checks below name the cells that differ.
    XSession::waitFor([&] { return showsPhoto(shown = x.screenshot().copy(boardOnScreen), photo); }, 10000);

    EXPECT_GT(meanDifference(shown, boardBefore), 10.0) << "the board did not change";
    for (int cell = 0; cell < board::kCells; ++cell) {
        const QRect piece(board::cellX(cell), board::cellY(cell), board::kPiece, board::kPiece);
        EXPECT_LT(meanDifference(shown.copy(piece), photo.copy(piece)), 2.0) << "cell " << cell;
    }
    const QImage written = QImage(x.dataPath("001.bmp")).convertToFormat(QImage::Format_RGB32);
    EXPECT_LT(meanDifference(written, photo.copy(0, 0, 324, 324)), 2.0);

    x.key("Escape");
    ASSERT_TRUE(x.waitForFocus(kQuestion, 5000)) << "no quit question";
    x.key("Return");
    EXPECT_EQ(x.waitForExit(5000), 0);
}
