/*
 * Checks the console window page by page: its starting state, the controls each page button shows
 * or hides, and what the pages list or paint. The tests call the button handlers directly and then
 * read widget state, or grab the window as an image where text is painted and no widget holds it.
 * The expected places, captions and visibility stand in tables, so a layout change has to be made
 * there too.
 */
#include "tests/console/ConsoleFixture.h"

#include "platform/system/SystemInfo.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/PictureBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <unistd.h>

namespace {

// Asks whether the widget would show once its window does. Plain isVisible() is false for the
// children of a window that has not been shown, which would make the hidden checks pass for
// nothing.
bool onScreen(QWidget* w) { return w->isVisibleTo(w->window()); }

TEST_F(ConsoleTest, StartsWithItsCaptionSizeDataDirectoryAndTitlePicture)
{
    EXPECT_EQ(console->windowTitle(), QStringLiteral("DodezezirevozU Ver 0.8"));
    EXPECT_EQ(console->size(), QSize(412, 230));
    EXPECT_EQ(console->N_StrPath1, QDir::currentPath() + QLatin1Char('/'));
    EXPECT_EQ(console->N_FlgBgmPlay1, 0);
    EXPECT_EQ(console->N_FlgBgmPlay2, 0);
    EXPECT_EQ(console->N_IntTrack1, 0);
    EXPECT_TRUE(console->acceptDrops());
    EXPECT_TRUE(onScreen(console->N_ImaInformation1));
    const QImage title = console->N_ImaInformation1->picture().image();
    EXPECT_EQ(title.size(), QSize(396, 150));
    EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ConsoleTest, DataDirectoryAtTheRootStillOpensFiles)
{
    // The current directory belongs to the whole process, so the test moves back to the fixture's
    // directory at the end. A second console is built after the move because the fixture's own one
    // already has its path.
    QDir::setCurrent(QStringLiteral("/"));
    TN_FrmSystem1 atRoot;
    atRoot.FormCreate();
    EXPECT_EQ(atRoot.N_StrPath1, QStringLiteral("//"));
    // The path is the directory plus a slash, here "/" + "/", and a file name is appended as it
    // is: "//etc" still opens /etc on Linux.
    EXPECT_TRUE(QFile::exists(atRoot.N_StrPath1 + QStringLiteral("etc")));
    QDir::setCurrent(dir.path());
}

TEST_F(ConsoleTest, ControlsStartInTheirPlacesAndStates)
{
    // Places are relative to each control's parent. The enabled column is the state with MIDI as
    // the source and nothing playing: play is on, while stop, pause, the track buttons and the
    // track list are off.
    const struct {
        QWidget* control;
        QRect place;
        bool enabled;
    } table[] = {
        {console->N_LabInformation1, {178, 35, 222, 12}, true},
        {console->N_LabInformation6, {178, 105, 222, 12}, true},
        {console->N_RaGBgm1, {8, 4, 185, 65}, true},
        {console->N_GroBgm1, {8, 72, 185, 81}, true},
        {console->N_ChePlay1, {23, 88, 97, 17}, false},
        {console->N_ChePlay2, {23, 108, 97, 17}, false},
        {console->N_ChePlay3, {23, 128, 97, 17}, false},
        {console->N_ComBgm1, {216, 17, 179, 20}, false},
        {console->N_EdiBgm1, {216, 57, 153, 20}, true},
        {console->N_ButOpen1, {374, 57, 20, 20}, true},
        {console->N_StaBgm1, {232, 86, 153, 30}, true},
        {console->N_SpeBgm1, {219, 123, 30, 30}, true},
        {console->N_SpeBgm2, {251, 123, 30, 30}, false},
        {console->N_SpeBgm3, {283, 123, 30, 30}, false},
        {console->N_SpeBgm4, {331, 123, 30, 30}, false},
        {console->N_SpeBgm5, {363, 123, 30, 30}, false},
        {console->N_ButCDCheck1, {219, 123, 174, 30}, true},
        {console->N_ButTab4, {10, 160, 92, 21}, true},
        {console->N_ButTab3, {110, 160, 92, 21}, true},
        {console->N_ButTab2, {210, 160, 92, 21}, true},
        {console->N_ButTab1, {310, 160, 92, 21}, true},
        {console->N_StaHelp1, {8, 186, 396, 39}, true},
    };
    for (const auto& row : table) {
        EXPECT_EQ(row.control->geometry(), row.place) << row.control->metaObject()->className();
        // The position is printed because several controls share a class, and it tells them apart
        // when the state is wrong.
        EXPECT_EQ(row.control->isEnabled(), row.enabled) << row.place.x() << "," << row.place.y();
    }
    // The source buttons may be wider than given, so their captions are not cut off.
    EXPECT_EQ(console->N_RaBBgm1->geometry().topLeft(), QPoint(23, 20));
    EXPECT_EQ(console->N_RaBBgm2->geometry().topLeft(), QPoint(23, 44));
    EXPECT_GE(console->N_RaBBgm2->width(), console->N_RaBBgm2->sizeHint().width());
    // QRect::right() is the last column inside, so for the frame at 8 with width 185 the limit is
    // 192. A caption that needs more room than that fails here.
    EXPECT_LE(console->N_RaBBgm2->geometry().right(), console->N_RaGBgm1->geometry().right());
    EXPECT_FALSE(console->N_RaBBgm1->isEnabled());
    EXPECT_FALSE(console->N_RaBBgm1->isChecked());
    EXPECT_TRUE(console->N_RaBBgm2->isChecked());
    EXPECT_TRUE(console->N_ChePlay1->isChecked());
    EXPECT_TRUE(console->N_ChePlay2->isChecked());
    EXPECT_FALSE(console->N_ChePlay3->isChecked());
    EXPECT_EQ(console->N_EdiBgm1->text(), QStringLiteral("Tavrelon01.mid"));
    EXPECT_EQ(console->N_ComBgm1->count(), 0);
    EXPECT_EQ(console->N_StaBgm1->font().pointSize(), 18);
    EXPECT_EQ(console->N_ButTab3->text(), QStringLiteral("音源設定(&B)"));
    EXPECT_EQ(console->N_StaHelp1->text(), QStringLiteral("DodezezirevozU Ver 0.8"));

    // Flattens the menu to one string per entry, "-" for a separator and " (off)" after a disabled
    // item, so a single comparison covers order, captions and states.
    QStringList menu;
    for (QAction* a : console->N_PopupMenu1->actions())
        menu << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->isEnabled() ? "" : " (off)"));
    EXPECT_EQ(menu, (QStringList{"CDによるBGM(&C) (off)", "MIDIによるBGM(&M) (off)", "-", "再生(&P)", "停止(&D) (off)",
                                 "一時停止(&E) (off)", "CDチェック(&H) (off)", "-", "コントロールパネル(&A)"}));
}

TEST_F(ConsoleTest, PageButtonsFollowTheVisibilityTable)
{
    TN_FrmSystem1* c = console;
    const std::vector<QWidget*> information{c->N_ImaInformation2, c->N_LabInformation1, c->N_LabInformation2,
                                            c->N_LabInformation3, c->N_LabInformation4, c->N_LabInformation5,
                                            c->N_LabInformation6};
    const std::vector<QWidget*> music{c->N_RaGBgm1, c->N_RaBBgm1, c->N_RaBBgm2, c->N_GroBgm1, c->N_ChePlay1,
                                      c->N_ChePlay2, c->N_ChePlay3, c->N_ComBgm1, c->N_EdiBgm1, c->N_ButOpen1,
                                      c->N_StaBgm1, c->N_SpeBgm1, c->N_SpeBgm2, c->N_SpeBgm3, c->N_SpeBgm4,
                                      c->N_SpeBgm5};
    const std::vector<QWidget*> always{c->N_ButTab1, c->N_ButTab2, c->N_ButTab3, c->N_ButTab4, c->N_StaHelp1};
    // Each row is one button press and the groups it should leave visible. The rows run in order
    // on the same console, and music comes twice so that it is entered from two different pages.
    const struct {
        void (TN_FrmSystem1::*press)();
        bool information, music, environment;
    } pages[] = {
        {&TN_FrmSystem1::N_ButTab2Click, true, false, false},
        {&TN_FrmSystem1::N_ButTab3Click, false, true, false},
        {&TN_FrmSystem1::N_ButTab4Click, false, false, true},
        {&TN_FrmSystem1::N_ButTab3Click, false, true, false},
    };
    // True when each widget in the group matches the wanted state, so passing false means that
    // none of them shows, not merely that some are hidden.
    auto all = [](const std::vector<QWidget*>& ws, bool visible) {
        return std::all_of(ws.begin(), ws.end(), [visible](QWidget* w) { return onScreen(w) == visible; });
    };
    // Before the first press neither group shows, only the row of page buttons and the help line.
    EXPECT_TRUE(all(information, false) && all(music, false) && all(always, true));
    for (const auto& page : pages) {
        (c->*page.press)();
        EXPECT_FALSE(onScreen(c->N_ImaInformation1));  // the title never comes back
        EXPECT_TRUE(all(information, page.information));
        EXPECT_TRUE(all(music, page.music));
        EXPECT_EQ(onScreen(c->N_LisSystem1), page.environment);
        EXPECT_FALSE(onScreen(c->N_ButCDCheck1));  // MIDI source: stays hidden
        EXPECT_TRUE(all(always, true));
    }
}

TEST_F(ConsoleTest, MusicPageWithTheCdSourceShowsTheCheckButtonAgain)
{
    console->N_ButTab3Click();
    // The MIDI source keeps this button hidden, so it is shown by hand; otherwise its absence on
    // the next page would prove nothing.
    console->N_ButCDCheck1->show();
    console->N_ButTab2Click();
    EXPECT_FALSE(onScreen(console->N_ButCDCheck1));
    // Only the checked states change here, without calling a source handler. Entering the music
    // page again has to work out the button's visibility from them.
    console->N_RaBBgm2->setChecked(false);
    console->N_RaBBgm1->setChecked(true);
    console->N_ButTab3Click();
    EXPECT_TRUE(onScreen(console->N_ButCDCheck1));
    // The check button lies over the whole row of play buttons: it starts at 219 and ends at 219 +
    // 174 = 393, the same edge as the last button at 363 + 30.
    EXPECT_TRUE(console->N_ButCDCheck1->geometry().contains(console->N_SpeBgm5->geometry()));
}

TEST_F(ConsoleTest, EnvironmentPageListsTheEnvironmentInItsOrder)
{
    // A value with its own equals sign and a space shows whether entries are listed whole instead
    // of being cut at a separator. It has to be set before the page is opened, which is when the
    // list is filled.
    qputenv("TAVRELON_CONSOLE_TEST", "a=b c");
    // The comparison below is exact, so this item fails the test unless opening the page empties
    // the list first.
    console->N_LisSystem1->addItem(QStringLiteral("left over"));
    console->N_ButTab4Click();
    QStringList listed;
    for (int i = 0; i < console->N_LisSystem1->count(); ++i)
        listed << console->N_LisSystem1->item(i)->text();
    EXPECT_EQ(listed, platform::environmentBlock());
    EXPECT_TRUE(listed.contains(QStringLiteral("TAVRELON_CONSOLE_TEST=a=b c")));
    // Ties the order to the process's own environment array, independently of the helper that the
    // page is compared with above.
    EXPECT_EQ(listed.first(), QString::fromLocal8Bit(environ[0]));
    // The variable would otherwise stay set for later tests in this process.
    qunsetenv("TAVRELON_CONSOLE_TEST");
}

TEST_F(ConsoleTest, MusicPageDrawsItsHeadingsOnTheWindow)
{
    // Counts pixels with a grey value under 80 in an area of the grabbed window. The headings are
    // painted on the window itself, so there is no label whose text could be read.
    auto darkPixels = [this](QRect area) {
        const QImage shot = console->grab().toImage();
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                dark += qGray(shot.pixel(x, y)) < 80;
        return dark;
    };
    // Both areas stop short of the control below: rows 4 to 15 above the list at 17, rows 43 to 54
    // above the edit box at 57. Dark pixels of the controls are therefore not counted.
    const QRect trackHeading(216, 4, 90, 12);
    const QRect fileHeading(216, 43, 100, 12);
    // Visits another page first, so the headings have to appear on a change of page.
    console->N_ButTab4Click();
    console->N_ButTab3Click();
    EXPECT_GT(darkPixels(trackHeading), 20);
    EXPECT_GT(darkPixels(fileHeading), 20);
}

TEST_F(ConsoleTest, ClosingOnlyHidesTheWindow)
{
    console->show();
    // The console object outlives its close button: the same window can be shown again afterwards.
    console->N_ButTab1Click();
    EXPECT_TRUE(console->isHidden());
    console->show();
    EXPECT_TRUE(console->isVisible());
}

// Every page looks different from the others (a page button that showed the
// wrong controls would repeat one); with TAVRELON_SHOTS set, saves a picture
// of every page there to look at.
TEST_F(ConsoleTest, PagesRenderForScreenshots)
{
    const QString shots = qEnvironmentVariable("TAVRELON_SHOTS");
    console->N_EdiBgm1->setText(console->N_StrPath1 + QStringLiteral("Tavrelon01.mid"));
    // The title row has no handler and must stay first, since the title picture is gone for good
    // once a page button is pressed.
    const struct {
        const char* name;
        void (TN_FrmSystem1::*press)();
    } pages[] = {{"title", nullptr},
                 {"information", &TN_FrmSystem1::N_ButTab2Click},
                 {"music", &TN_FrmSystem1::N_ButTab3Click},
                 {"environment", &TN_FrmSystem1::N_ButTab4Click}};
    QList<QImage> seen;
    for (const auto& page : pages) {
        if (page.press)
            (console->*page.press)();
        const QImage shot = console->grab().toImage();
        EXPECT_EQ(shot.size(), QSize(412, 230));
        // Compares with all earlier pages, not just the last one; the fourth page is checked
        // against three pictures.
        for (const QImage& other : seen)
            EXPECT_NE(shot, other) << page.name << " looks like an earlier page";
        seen << shot;
        // With the variable set to /tmp/shots, the first page is saved as
        // /tmp/shots/console_title.png.
        if (!shots.isEmpty())
            shot.save(shots + QStringLiteral("/console_%1.png").arg(QLatin1String(page.name)));
    }
}

}
