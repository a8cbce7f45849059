#include "rules/ScreenGeometry.h"
#include "tests/support/XSession.h"

#include <gtest/gtest.h>

// The picture picker opened from edit mode on a 640×480 screen under
// openbox: the dialog, its window frame included, lies inside the screen, so
// its bottom row (the file type and Cancel) can be reached; in Japanese and
// in English, whose wider buttons leave the list less room.

namespace {

struct Language {
    const char* name;
    const char* language;
    const char* dialogTitle;
};

class PickerScreen : public ::testing::TestWithParam<Language> {};

const QString kTitle = QStringLiteral("TavrelonKDQ Ver 0.7");

} // namespace

TEST_P(PickerScreen, TheDialogFitsA640By480Screen)
{
    XSession x(XServer::Xvfb, QSize(640, 480));
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    x.setEnv(QStringLiteral("LANGUAGE"), QString::fromLatin1(GetParam().language));
    ASSERT_TRUE(x.startWindowManager()) << "openbox did not come up";
    ASSERT_TRUE(x.startGame());
    ASSERT_TRUE(x.waitForWindow(kTitle, 10000).isValid()) << "main window never appeared";
    XSession::sleepMs(500);
    const QString id = x.xdotool({"search", "--onlyvisible", "--name", "^" + kTitle + "$"}).split('\n', Qt::SkipEmptyParts).value(0);
    x.xdotool({"windowactivate", "--sync", id});
    const QRect area = x.clientRect(id);
    const QPoint client(area.left(), area.bottom() + 1 - screen::kHeight);

    x.key("F4");
    XSession::sleepMs(800);
    x.click(client.x() + screen::browse(0).center().x(), client.y() + screen::browse(0).center().y());
    const QString title = QString::fromUtf8(GetParam().dialogTitle);
    ASSERT_TRUE(x.waitForWindow(title, 5000).isValid()) << "the picture dialog never appeared";
    XSession::sleepMs(1000);
    const QString dialog = x.xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"}).split('\n', Qt::SkipEmptyParts).value(0);
    const QRect inside = x.clientRect(dialog);
    // openbox draws its title bar above the client and a border round it.
    EXPECT_TRUE(QRect(1, 15, 638, 463).contains(inside))
        << inside.x() << "," << inside.y() << " " << inside.width() << "x" << inside.height();
    x.screenshot().save(QStringLiteral("picker-640x480-%1.png").arg(QString::fromLatin1(GetParam().name)));

    x.key("Escape"); // closes the dialog
    XSession::sleepMs(800);
    x.key("Escape"); // asks whether to quit
    XSession::sleepMs(800);
    x.key("Return");
    EXPECT_EQ(x.waitForExit(5000), 0);
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, PickerScreen,
                         ::testing::Values(Language{"Japanese", "ja", "開く"},
                                           Language{"English", "en", "Open"}),
                         [](const auto& info) { return std::string(info.param.name); });
