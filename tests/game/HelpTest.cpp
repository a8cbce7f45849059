#include "tests/game/FullScreenTest.h"

#include "console/TN_FrmSystem1.h"

// When the desktop cannot open the help page, the player is told so and
// where the page is, to open it by hand; F1 from full screen as from a window.
TEST_F(FullScreen, HelpTheDesktopCannotOpenIsReportedWithItsPath)
{
    documents->failure = QStringLiteral("xdg-open がありません");
    const QString help = N_FrmSystem1->N_StrPath1 + "Help1.html";
    for (const bool full : {true, false}) {
        if (full)
            game->N_MenFull1Click();
        dialogs->shown.clear();
        press(Qt::Key_F1);
        ASSERT_EQ(dialogs->shown.size(), 1) << full;
        EXPECT_EQ(dialogs->shown.first(), QStringLiteral("error: ヘルプ %1 を開けません (xdg-open がありません)").arg(help));
    }
    documents->failure.clear();
    dialogs->shown.clear();
    press(Qt::Key_F1);
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_EQ(documents->opened.size(), 3);
}
