#pragma once

#include "tests/game/GameTest.h"

#include "platform/display/ScaledStage.h"
#include "platform/system/DocumentOpener.h"
#include "tests/support/RecordingDisplayMode.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>

inline const QString kFullScreenCaption = QStringLiteral("ﾌﾙｽｸﾘｰﾝ表示(&F)");
inline const QString kWindowCaption = QStringLiteral("ｳｲﾝﾄﾞｳ表示(&F)");

class RecordingOpener : public platform::DocumentOpener {
public:
    QStringList opened;
    // The desktop's answer: a reason to fail with, or empty when it opens.
    QString failure;
    void open(const QString& path, Failed failed) override
    {
        opened << path;
        if (!failure.isEmpty())
            failed(failure);
    }
};

// The game shown and active, with the display-mode service and the document
// opener recorded.
class FullScreen : public Game {
protected:
    void SetUp() override
    {
        auto mode = std::make_unique<RecordingDisplayMode>();
        display = mode.get();
        platform::setDisplayMode(std::move(mode));
        auto opener = std::make_unique<RecordingOpener>();
        documents = opener.get();
        platform::setDocumentOpener(std::move(opener));
        Game::SetUp();
        game->show();
        QApplication::setActiveWindow(game);
    }

    void TearDown() override
    {
        Game::TearDown();
        platform::setDisplayMode(platform::makeFixedDisplayMode());
        platform::setDocumentOpener(nullptr);
    }

    bool topMenuShown() const
    {
        return game->N_MenEnd1->isVisible() && game->N_MenOption1->menuAction()->isVisible()
            && game->N_MenTool1->isVisible() && game->N_MenHelp1->isVisible();
    }
    bool topMenuHidden() const
    {
        return !game->N_MenEnd1->isVisible() && !game->N_MenOption1->menuAction()->isVisible()
            && !game->N_MenTool1->isVisible() && !game->N_MenHelp1->isVisible();
    }
    // A key as the player presses it on the game's window.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QApplication::setActiveWindow(game);
        QTest::keyClick(game, key, modifiers);
    }
    // Where a key the player presses arrives: the widget that has the
    // keyboard, or else the active window itself.
    QWidget* keyTarget() const
    {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus : game;
    }
    bool frameless() const { return game->windowFlags() & Qt::FramelessWindowHint; }

    platform::ScaledStage* stage() const { return game->findChild<platform::ScaledStage*>(); }
    QMenuBar* stageMenu() const { return stage() ? stage()->findChild<QMenuBar*>() : nullptr; }
    // Where the point `at` of `control` in the scene is shown on the stage.
    QPoint onStage(const QWidget* control, QPoint at) const
    {
        return stage()->mapFromScene(QPointF(control->mapTo(game->client, at)));
    }
    // The pointer moved by the player on the full-screen stage.
    void moveOnStage(QPoint at) { QTest::mouseMove(stage()->viewport(), at); }
    // A click where the player sees the middle of `control`, on the stage in
    // full screen and on the client area in a window; the window's own
    // hit-testing finds the control under it.
    void clickOn(const QWidget* control) { QTest::mouseClick(game->windowHandle(), Qt::LeftButton, {}, seen(control)); }
    // The pointer moved to where the player sees the middle of `control`.
    void pointTo(const QWidget* control)
    {
        if (stage())
            moveOnStage(onStage(control, control->rect().center()));
        else
            QTest::mouseMove(game->windowHandle(), seen(control));
    }
    // Where the player sees the middle of `control`, in the window.
    QPoint seen(const QWidget* control) const
    {
        const QPoint middle = control->rect().center();
        return stage() ? stage()->viewport()->mapTo(game, onStage(control, middle)) : control->mapTo(game, middle);
    }
    // What the event loop does next: objects whose deletion was put off go.
    static void nextTurn() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    RecordingDisplayMode* display = nullptr;
    RecordingOpener* documents = nullptr;
};

enum class Shown { Windowed, Switched, Scaled };

// The game as the player reaches it: in a window, on the full-screen stage
// switched to 640×480, or scaled with black bars where the switch was refused.
class Controls : public FullScreen, public ::testing::WithParamInterface<Shown> {
protected:
    void SetUp() override
    {
        FullScreen::SetUp();
        if (GetParam() == Shown::Scaled)
            display->area = {}; // refused: the scene is scaled to the whole screen
        if (GetParam() != Shown::Windowed)
            press(Qt::Key_F2);
    }
};

inline std::string shownName(const ::testing::TestParamInfo<Shown>& info)
{
    const char* names[] = {"Windowed", "Switched", "Scaled"};
    return names[static_cast<int>(info.param)];
}
