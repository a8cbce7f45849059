#include "rules/ScreenGeometry.h"
#include "tests/support/PictureDifference.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/XSession.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

// A player's photo in a folder beside the game's, reached as a player types
// it: edit mode from the menu, 参照, the folder's path with "/" while the
// list of completions is open, Return, then the photo's bare name. The one
// Return enters the folder, so the bare name opens the photo there. Under
// openbox, in a window and in full screen.

namespace {

struct Screen {
    const char* name;
    XServer server;
    bool fullScreen;
};

class PickerFolder : public ::testing::TestWithParam<Screen> {};

const QString kTitle = QStringLiteral("TavrelonKDQ Ver 0.7");

} // namespace

TEST_P(PickerFolder, ReturnWithTheCompletionsOpenEntersTheFolderTyped)
{
    XSession x(GetParam().server);
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    ASSERT_TRUE(QDir(x.dataPath(QString())).mkdir(QStringLiteral("album")));
    const QImage photo = photoLike(324, 324, 33);
    writeBytes(x.dataPath(QStringLiteral("album/photo.bmp")), bmpBytes(photo));
    if (GetParam().fullScreen) {
        QFile save(x.dataPath(QStringLiteral("SeveData.wqr")));
        ASSERT_TRUE(save.open(QIODevice::WriteOnly | QIODevice::Truncate));
        save.write("0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n");
    }
    ASSERT_TRUE(x.startWindowManager()) << "openbox did not come up";
    ASSERT_TRUE(x.startGame());
    ASSERT_TRUE(x.waitForWindow(kTitle, 10000).isValid()) << "main window never appeared";
    if (GetParam().fullScreen) {
        ASSERT_TRUE(XSession::waitFor([&] { return x.outputMode() == QStringLiteral("640x480+0+0"); }, 8000))
            << x.outputMode().toStdString();
    }
    const QString id = x.xdotool({"search", "--onlyvisible", "--name", "^" + kTitle + "$"}).split('\n', Qt::SkipEmptyParts).value(0);
    if (GetParam().fullScreen) {
        ASSERT_TRUE(XSession::waitFor([&] { return x.clientRect(id) == QRect(0, 0, 640, 480); }, 5000))
            << "the window never filled the screen";
    }
    x.xdotool({"windowactivate", "--sync", id});
    const QRect area = x.clientRect(id);
    const QPoint client = GetParam().fullScreen ? QPoint(0, 0) : QPoint(area.left(), area.bottom() + 1 - screen::kHeight);
    const QRect clientOnScreen(client, QSize(screen::kWidth, screen::kHeight));

    // ｵﾌﾟｼｮﾝ, then ｴﾃﾞｨｯﾄﾓｰﾄﾞ(E).
    QImage before = x.waitForStableScreenshot(5000, clientOnScreen).copy(clientOnScreen);
    x.key("alt+o");
    ASSERT_TRUE(x.waitForChange(clientOnScreen, before, 5000)) << "the menu did not open";
    before = x.screenshot().copy(clientOnScreen);
    x.key("e");
    ASSERT_TRUE(x.waitForChange(clientOnScreen, before, 5000)) << "no edit panel";
    x.click(client.x() + screen::browse(0).center().x(), client.y() + screen::browse(0).center().y());
    ASSERT_TRUE(x.waitForWindow(QStringLiteral("開く"), 5000).isValid()) << "the picture dialog never appeared";
    ASSERT_TRUE(x.waitForFocus(QStringLiteral("開く"), 5000)) << "the picture dialog has no focus";
    // A letter of the name reads the folder for the list; rubbed out, the
    // list stays open on the folder's entries.
    // The list is filled off the dialog's thread and opens with no caption
    // of its own to wait on.
    x.xdotool({"type", "--delay", "5", x.dataPath(QStringLiteral("album/p"))});
    XSession::sleepMs(800);
    x.key("BackSpace");
    XSession::sleepMs(500);
    x.key("Return");
    XSession::sleepMs(500);
    x.key("ctrl+a");
    x.xdotool({"type", "--delay", "5", "photo.bmp"});
    XSession::sleepMs(500);
    x.key("Return");
    ASSERT_TRUE(XSession::waitFor([&] { return !x.windowRect(QStringLiteral("開く")).isValid(); }, 5000))
        << "the picture dialog did not close";
    x.click(client.x() + screen::kWrite.center().x(), client.y() + screen::kWrite.center().y());
    ASSERT_TRUE(x.waitForFocus(QStringLiteral("確認"), 5000)) << "the write asked nothing";
    x.key("Return"); // Yes, the default answer

    QImage written;
    XSession::waitFor(
        [&] {
            written = QImage(x.dataPath("001.bmp")).convertToFormat(QImage::Format_RGB32);
            return meanDifference(written, photo.convertToFormat(QImage::Format_RGB32)) < 1.0;
        },
        10000);
    EXPECT_LT(meanDifference(written, photo.convertToFormat(QImage::Format_RGB32)), 1.0)
        << "the photo in the folder was not the one written";

    x.key("Escape");
    ASSERT_TRUE(x.waitForFocus(QStringLiteral("確認"), 5000)) << "no quit question";
    x.key("Return");
    EXPECT_EQ(x.waitForExit(5000), 0);
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, PickerFolder,
                         ::testing::Values(Screen{"Window", XServer::Xvfb, false},
                                           Screen{"FullScreen", XServer::XorgDummy, true}),
                         [](const auto& info) { return std::string(info.param.name); });
