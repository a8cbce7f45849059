#include "main/TN_FrmMain1.h"

#include "platform/core/Guard.h"
#include "platform/display/DisplayMode.h"
#include "platform/display/ScaledStage.h"
#include "platform/widgets/Dialogs.h"
#include "presentation/Unseen.h"
#include "rules/ScreenGeometry.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>

#include <utility>

namespace {

QString fullScreenCaption() { return QCoreApplication::translate("TN_FrmMain1", "ﾌﾙｽｸﾘｰﾝ表示(&F)"); }
QString windowCaption() { return QCoreApplication::translate("TN_FrmMain1", "ｳｲﾝﾄﾞｳ表示(&F)"); }

} // namespace

void TN_FrmMain1::createDisplayCommands()
{
    N_LabFull1->onMouseMove = [this] { N_LabFull1MouseMove(); };

    // In full screen the menu bar is hidden: the window itself keeps the keys
    // of the commands alive, and F1 stands in for the hidden help item.
    addActions({N_MenNew1, N_MenFull1, N_MenOption3, N_MenNext1, R1, N_MenEdit1});
    auto* help = new QShortcut(N_MenHelp1->shortcut(), this);
    help->setEnabled(false);
    connect(N_MenHelp1, &QAction::visibleChanged, help, [this, help] { help->setEnabled(!N_MenHelp1->isVisible()); });
    connect(help, &QShortcut::activated, this, [this] { platform::guard([this] { N_MenHelp1Click(); }); });

    // The underlined letter of ｼｽﾃﾑ情報 is a full-width Ｓ, which no keyboard
    // types: Alt+S does what it promises in every mode, as the others below.
    auto* system = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_S), this);
    connect(system, &QShortcut::activated, this, [this] { platform::guard([this] { chooseFromStrip(N_MenTool1); }); });

    // The hidden strip's bar takes no keys: Alt with an item's letter shows
    // it and opens or chooses that item, as the bar itself would.
    const std::pair<Qt::Key, QAction*> letters[] = {
        {Qt::Key_X, N_MenEnd1}, {Qt::Key_O, N_MenOption1->menuAction()}, {Qt::Key_H, N_MenHelp1}};
    for (const auto& [letter, item] : letters) {
        auto* key = new QShortcut(QKeySequence(Qt::ALT | letter), this);
        key->setEnabled(false);
        connect(N_MenEnd1, &QAction::visibleChanged, key, [this, key] { key->setEnabled(fullScreen() && !N_MenEnd1->isVisible()); });
        connect(key, &QShortcut::activated, this, [this, item] { platform::guard([&] { chooseFromStrip(item); }); });
    }
    // F10 opens the first menu, in a window as in full screen.
    auto* first = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(first, &QShortcut::activated, this, [this] { platform::guard([this] { chooseFromStrip(N_MenOption1->menuAction()); }); });

    // A menu closed: the strip may go.
    connect(N_MenOption1, &QMenu::aboutToHide, this, [this] { settleStrip(); }, Qt::QueuedConnection);

    // Nothing is drawn while the window is not seen.
    presentation::holdDrawingWhileUnseen(this);
}

// The mode is the caption of the full-screen command.
bool TN_FrmMain1::fullScreen() const { return N_MenFull1->text() == windowCaption(); }

void TN_FrmMain1::setTopMenuVisible(bool on)
{
    N_MenEnd1->setVisible(on);
    N_MenOption1->menuAction()->setVisible(on);
    N_MenTool1->setVisible(on);
    N_MenHelp1->setVisible(on);
    if (stageMenu_) {
        stageMenu_->setVisible(on);
        stageMenu_->adjustSize();
        stageMenu_->move(stage_->placement().topLeft());
        stageMenu_->raise();
    }
}

void TN_FrmMain1::EnterFullScreen()
{
    const bool shown = isVisible();
    QWidget* keys = keysHolder();
    const QRect window = frameGeometry();
    N_MenFull1->setText(windowCaption());
    windowedFlags_ = windowFlags();
    windowedMaximized_ = isMaximized();
    const QRect normal = windowedMaximized_ ? normalGeometry() : geometry();
    windowedPlace_ = normal.topLeft();
    windowedSize_ = normal.size();
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setTopMenuVisible(false);
    // The player may keep the desktop's mode; otherwise 640×480 where the monitor can.
    QRect area = desktopFullScreen_->isChecked() ? QRect() : platform::displayMode().enter(window);
    if (area.isEmpty())
        area = screen()->geometry(); // no switch: the scene is scaled to the whole screen
    takeStage(area);
    if (shown)
        showAgain(keys);
}

void TN_FrmMain1::LeaveFullScreen()
{
    const bool shown = isVisible();
    QWidget* keys = keysHolder();
    N_MenFull1->setText(fullScreenCaption());
    setWindowFlags(windowedFlags_);
    setTopMenuVisible(true);
    N_FlgFullScreen1 = 0;
    platform::displayMode().restore();
    leaveStage();
    setMinimumSize(windowedMinimum_);
    // Placed by the client area, not the frame: the window is still frameless
    // here, and a frame position would put the client where the frame stood,
    // a title bar higher on each trip under a window manager.
    setGeometry(QRect(windowedPlace_, windowedSize_));
    if (windowedMaximized_)
        setWindowState(Qt::WindowMaximized);
    if (shown)
        showAgain(keys);
}

QWidget* TN_FrmMain1::keysHolder() const
{
    QWidget* focus = client->focusWidget();
    return focus && focus->isVisible() ? focus : client;
}

// A change of border hides the window: it comes back with the keyboard, and
// `keys` has it again, shown and told to assistive technology as a new focus.
void TN_FrmMain1::showAgain(QWidget* keys)
{
    show();
    raise();
    activateWindow();
    giveKeysTo(keys);
}

// The client area goes onto a stage that covers `area` and scales it to fit.
void TN_FrmMain1::takeStage(const QRect& area)
{
    menuBar()->hide();
    putSceneOnStage();
    stageMenu_ = new QMenuBar(stage_);
    stageMenu_->setStyle(menuBarStyle());
    stageMenu_->addAction(N_MenEnd1);
    stageMenu_->addMenu(N_MenOption1);
    stageMenu_->addAction(N_MenTool1);
    stageMenu_->addAction(N_MenHelp1);
    stageMenu_->hide();
    scaleMenus(std::min(area.width() / double(screen::kWidth), area.height() / double(screen::kHeight)));
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setGeometry(area);
    setWindowState(Qt::WindowFullScreen);
    pointerOnStrip_ = false;
    stage_->setFocus();
}

// The stage and its menu bar go at the next turn of the event loop: leaving
// full screen is often asked from that very menu bar, which goes on handling
// its event after the command returns.
void TN_FrmMain1::leaveStage()
{
    setWindowState(Qt::WindowNoState);
    scaleMenus(1);
    takeSceneOffStage();
    menuBar()->show();
}

// In a scaled full screen the strip's bar and its menus are as large as the
// scene around them; at 1 they take the desktop's font again.
void TN_FrmMain1::scaleMenus(double scale)
{
    QFont font;
    if (scale > 1) {
        font = QApplication::font();
        if (font.pixelSize() > 0)
            font.setPixelSize(qRound(font.pixelSize() * scale));
        else
            font.setPointSizeF(font.pointSizeF() * scale);
    }
    if (stageMenu_)
        stageMenu_->setFont(font);
    // The questions asked over the scene, too.
    setProperty(platform::kBoxScaleProperty, scale > 1 ? QVariant(scale) : QVariant());
    for (QMenu* menu : findChildren<QMenu*>())
        menu->setFont(font);
}

// The scene on a stage that scales it to the area the window gives it, in a
// window or in full screen; the keyboard stays where it was.
void TN_FrmMain1::putSceneOnStage()
{
    if (stage_)
        return;
    QWidget* keys = keysHolder();
    const bool hadKeys = client->isAncestorOf(QApplication::focusWidget()) || client->hasFocus();
    QWidget* scene = takeCentralWidget();
    scene->setFixedSize(screen::kWidth, screen::kHeight);
    stage_ = new platform::ScaledStage(this);
    stage_->hold(scene);
    stage_->onPointerMove = [this](QPointF at) { platform::guard([&] { stagePointerMoved(at); }); };
    // Never smaller than the scene's own size, in a window as on the screen.
    stage_->setMinimumSize(screen::kWidth, screen::kHeight);
    setCentralWidget(stage_);
    if (hadKeys)
        giveKeysTo(keys);
}

// The scene back in the window, pixel for pixel. The stage (and the strip's bar
// on it) go at the next turn of the event loop.
void TN_FrmMain1::takeSceneOffStage()
{
    if (!stage_)
        return;
    QWidget* keys = keysHolder();
    const bool hadKeys = stage_->hasFocus() || client->isAncestorOf(QApplication::focusWidget()) || client->hasFocus();
    QWidget* stage = takeCentralWidget();
    stage_->onPointerMove = nullptr;
    client = stage_->release();
    client->setMinimumSize(screen::kWidth, screen::kHeight);
    client->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setCentralWidget(client);
    stage_ = nullptr;
    stageMenu_ = nullptr;
    stage->hide();
    stage->deleteLater();
    if (hadKeys)
        giveKeysTo(keys);
}

void TN_FrmMain1::N_MenFull1Click()
{
    if (N_MenFull1->text() == fullScreenCaption()) {
        EnterFullScreen();
        N_FlgFullScreen1 = 1;
    } else {
        LeaveFullScreen();
    }
}

// The hidden menu shows when the pointer reaches the top strip.
void TN_FrmMain1::N_LabFull1MouseMove()
{
    if (fullScreen() && !N_MenEnd1->isVisible())
        setTopMenuVisible(true);
}

// Over the strip or the bar above the scene the menu shows; below it, the menu
// hides again unless one of its menus is open or chosen from the keyboard.
void TN_FrmMain1::stagePointerMoved(QPointF at)
{
    pointerOnStrip_ = at.y() < screen::kMenuStrip.bottom() + 1;
    if (pointerOnStrip_) {
        N_LabFull1MouseMove();
        return;
    }
    if (fullScreen() && N_MenEnd1->isVisible() && !QApplication::activePopupWidget() && !stageMenu_->activeAction())
        setTopMenuVisible(false);
}

// An item of the bar reached from the keyboard: in full screen the strip shows
// for it first.
void TN_FrmMain1::chooseFromStrip(QAction* item)
{
    if (fullScreen() && !N_MenEnd1->isVisible())
        setTopMenuVisible(true);
    QMenuBar* bar = stageMenu_ ? stageMenu_ : menuBar();
    if (item->menu()) {
        bar->setActiveAction(item);
        return;
    }
    item->trigger();
    settleStrip();
}

// Once no menu is open, the strip hides again unless the pointer is over it.
void TN_FrmMain1::settleStrip()
{
    if (!stageMenu_ || !fullScreen() || !N_MenEnd1->isVisible() || pointerOnStrip_ || stageMenu_->underMouse()
        || QApplication::activePopupWidget())
        return;
    setTopMenuVisible(false);
}
