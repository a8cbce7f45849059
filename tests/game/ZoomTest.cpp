/*
 * Checks the steps by which the player sizes the window and how the size is kept for the next
 * start. The fixture installs a settings file in a temporary folder before the base fixture starts
 * the game; whatever `before` holds is written there first, and an empty map stands for a first
 * start. Tests then send keys or menu clicks, let the event loop turn, and read the scene's width
 * from the stage, or from the client widget when it fills the window without one.
 */
#include "tests/game/FullScreenTest.h"

#include "platform/system/Settings.h"

#include <QFile>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>

// On a 3840×2160 screen, with the player's settings in a folder of the test's own.
class Zoom : public FullScreen {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(3840, 2160)) << "run on the large screen";
        settingsPath = config.filePath(QStringLiteral("tavrelon/settings.ini"));
        if (!before.isEmpty()) {
            // The object lives only in this block: its destructor writes the values out before the
            // game's own settings open the file.
            QSettings s(settingsPath, QSettings::IniFormat);
            for (auto it = before.begin(); it != before.end(); ++it)
                s.setValue(it.key(), it.value());
        }
        // This must come before the base SetUp, or the game would start without the values
        // prepared here.
        platform::installPlayerSettings(std::make_unique<platform::Settings>(settingsPath));
        FullScreen::SetUp();
        settle();
    }
    void TearDown() override
    {
        FullScreen::TearDown();
        // Default settings replace the test's once the game is down, so nothing later uses a path
        // in the deleted folder.
        platform::installPlayerSettings(std::make_unique<platform::Settings>());
    }

    // The scene as wide as the window shows it, once the window has settled.
    int sceneWidth() const { return stage() ? stage()->placement().width() : game->client->width(); }
    // The window's new size reaches the stage through the event loop's next turns.
    void settle()
    {
        // Handling one event can post others, so a single pass may not carry a resize through.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }
    void zoomKey(Qt::Key key, Qt::KeyboardModifiers extra = {})
    {
        press(key, Qt::ControlModifier | extra);
        settle();
    }
    // A new object for each call reads the file again, so a polling test sees what the game has
    // written since.
    QSettings saved() const { return QSettings(settingsPath, QSettings::IniFormat); }

    QTemporaryDir config;
    QString settingsPath;
    // Values for the settings file; a derived fixture must fill this before it calls Zoom::SetUp.
    QVariantMap before;
};

TEST_F(Zoom, FirstStartOnALargeScreenOpensAtTwoAndAHalf)
{
    EXPECT_EQ(sceneWidth(), 1600);
    EXPECT_EQ(stage()->placement().size(), QSize(1600, 1200));
    EXPECT_EQ(stage()->size(), QSize(1600, 1200)) << "no bars at a step";
    EXPECT_TRUE(game->screen()->availableGeometry().contains(game->frameGeometry()));
}

TEST_F(Zoom, KeysStepUpDownAndBackToTheScenesOwnSize)
{
    zoomKey(Qt::Key_0);
    EXPECT_EQ(game->centralWidget(), game->client) << "Ctrl+0: pixel for pixel";
    EXPECT_EQ(game->client->size(), QSize(640, 480));
    // The widths are 640 times 1.5, 2, 2.5, 3 and 4. The second press at 2560 changes nothing, and
    // the equals key counts as plus.
    const struct {
        Qt::Key key;
        int width;
    } steps[] = {{Qt::Key_Plus, 960}, {Qt::Key_Equal, 1280}, {Qt::Key_Plus, 1600}, {Qt::Key_Plus, 1920},
                 {Qt::Key_Plus, 2560}, {Qt::Key_Plus, 2560}, {Qt::Key_Minus, 1920}};
    for (const auto& s : steps) {
        zoomKey(s.key);
        EXPECT_EQ(sceneWidth(), s.width) << QKeySequence(s.key).toString().toStdString();
    }
    zoomKey(Qt::Key_0);
    EXPECT_EQ(game->centralWidget(), game->client);
    zoomKey(Qt::Key_Minus);
    EXPECT_EQ(game->centralWidget(), game->client) << "nothing smaller than the scene's own size";
}

TEST_F(Zoom, KeysStillWorkAfterTheMenuBarWasUsed)
{
    // Opened and closed from the keyboard, as the bar then keeps the keys.
    press(Qt::Key_O, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 2000));
    zoomKey(Qt::Key_0);
    EXPECT_EQ(game->client->size(), QSize(640, 480));
    EXPECT_EQ(game->centralWidget(), game->client);

    // And with the mouse: a step chosen from the menu, then a key.
    QMenuBar* bar = game->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(game->N_MenOption1->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([this] { return game->N_MenOption1->isVisible(); }, 2000));
    // The first menu found is only a starting value; the loop replaces it with the one whose title
    // matches.
    QMenu* size = game->findChild<QMenu*>();
    for (QMenu* m : game->findChildren<QMenu*>())
        if (m->menuAction()->text() == QStringLiteral("表示サイズ(&Z)"))
            size = m;
    game->N_MenOption1->setActiveAction(size->menuAction());
    ASSERT_TRUE(QTest::qWaitFor([size] { return size->isVisible(); }, 2000));
    QAction* double_ = nullptr;
    for (QAction* a : size->actions())
        if (a->text() == QStringLiteral("200%"))
            double_ = a;
    ASSERT_NE(double_, nullptr);
    QTest::mouseClick(size, Qt::LeftButton, {}, size->actionGeometry(double_).center());
    settle();
    EXPECT_EQ(sceneWidth(), 1280);
    // From the 200% chosen in the menu, one step down is 1.5, so 960: keys go on from the menu's
    // choice.
    zoomKey(Qt::Key_Minus);
    EXPECT_EQ(sceneWidth(), 960);
}

TEST_F(Zoom, TheSizeIsKeptForTheNextStart)
{
    zoomKey(Qt::Key_Minus); // 2.5 → 2
    // The file is polled because the size may be saved some time after the key.
    ASSERT_TRUE(QTest::qWaitFor([this] { return saved().value("window/width").toInt() == 1280; }, 3000));
    EXPECT_EQ(saved().value("window/height").toInt(), 960);
    EXPECT_FALSE(saved().value("window/maximized").toBool());
    game->setWindowState(Qt::WindowMaximized);
    ASSERT_TRUE(QTest::qWaitFor([this] { return saved().value("window/maximized").toBool(); }, 3000));
    EXPECT_EQ(saved().value("window/width").toInt(), 1280) << "the size under the maximized window stays";
}

class ZoomKept : public Zoom {
protected:
    void SetUp() override
    {
        before = {{"window/width", 1000}, {"window/height", 600}};
        Zoom::SetUp();
    }
};

TEST_F(ZoomKept, ThePlayersOwnSizeWinsOverTheFirstStep)
{
    EXPECT_EQ(stage()->size(), QSize(1000, 600));
    // The scale is the smaller of 1000 / 640 = 1.5625 and 600 / 480 = 1.25, so the scene is 800
    // wide and 200 pixels go to the side bars.
    EXPECT_EQ(sceneWidth(), 800);
}
