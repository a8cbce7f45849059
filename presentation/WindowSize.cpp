/*
 * Offers the window sizes as menu commands, opens the window at the size last stored and keeps the
 * scene fitted to it. Menu, zoom keys and border drags all end in fitSceneToWindow, which shows
 * the scene directly or on the scaling stage and restarts the timer that stores the size. The
 * height arithmetic rests on windowedMinimum_, the window's size around an unscaled scene, so
 * openAtPlayersSize must have measured it before a zoom is computed.
 */
#include "main/TN_FrmMain1.h"

#include "platform/core/Guard.h"
#include "platform/display/ScaledStage.h"
#include "platform/system/Settings.h"
#include "rules/ScreenGeometry.h"
#include "rules/ZoomSteps.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {

const QString kWidthKey = QStringLiteral("window/width");
const QString kHeightKey = QStringLiteral("window/height");
const QString kMaximizedKey = QStringLiteral("window/maximized");
const QString kDesktopFullScreenKey = QStringLiteral("display/desktopFullScreen");
// Beyond any screen made, and no less than the scene's own size.
constexpr int kLargestSide = 16384;
// A drag of the border ends before the size is written down.
constexpr int kRememberAfterMs = 500;

// The second percent sign has no digit after it, so arg leaves it as text: 1.5 gives "150%".
QString percent(double scale) { return QStringLiteral("%1%").arg(qRound(scale * 100)); }

} // namespace

void TN_FrmMain1::createSizeCommands()
{
    sizeMenu_ = new QMenu(QCoreApplication::translate("TN_FrmMain1", "表示サイズ(&Z)"), this);
    N_MenOption1->insertMenu(N_MenNext1, sizeMenu_);
    auto command = [this](const QString& caption, QList<QKeySequence> keys, std::function<void()> run) {
        auto* a = sizeMenu_->addAction(caption);
        a->setShortcuts(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        // The command is captured by copy, because the local one is gone long before the action
        // fires.
        connect(a, &QAction::triggered, this, [run] { platform::guard(run); });
        // In full screen the menu bar is hidden; the keys stay with the window.
        addAction(a);
        return a;
    };
    command(QCoreApplication::translate("TN_FrmMain1", "拡大(&I)"),
            {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}, [this] { zoomStep(+1); });
    command(QCoreApplication::translate("TN_FrmMain1", "縮小(&O)"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
            [this] { zoomStep(-1); });
    sizeMenu_->addSeparator();
    auto* steps = new QActionGroup(this);
    for (double s : zoom::kSteps) {
        QList<QKeySequence> keys;
        if (s == zoom::kSteps[0])
            keys << QKeySequence(Qt::CTRL | Qt::Key_0);
        QAction* a = command(s == zoom::kSteps[0] ? percent(s) + QStringLiteral(" (640×480)") : percent(s), keys,
                             [this, s] { zoomTo(s); });
        a->setCheckable(true);
        steps->addAction(a);
        zoomSteps_.push_back(a);
    }
    // Full screen without a switch of the monitor's mode: the scene scaled, as sharp as a window.
    sizeMenu_->addSeparator();
    desktopFullScreen_ =
        sizeMenu_->addAction(QCoreApplication::translate("TN_FrmMain1", "ﾃﾞｽｸﾄｯﾌﾟの解像度でﾌﾙｽｸﾘｰﾝ(&D)"));
    desktopFullScreen_->setCheckable(true);
    // Set before the connection below, so restoring the stored choice does not write it back.
    desktopFullScreen_->setChecked(platform::playerSettings().flag(kDesktopFullScreenKey, false));
    connect(desktopFullScreen_, &QAction::toggled, this,
            [](bool on) { platform::playerSettings().set(kDesktopFullScreenKey, on); });

    // Only the steps the screen can hold.
    connect(sizeMenu_, &QMenu::aboutToShow, this, [this] {
        // The first step stays enabled even on a screen too small for it, so one size can be
        // chosen at all times. The tick is refreshed here too, since a border drag changes the
        // scale without passing through the menu.
        for (size_t i = 0; i < zoomSteps_.size(); ++i)
            zoomSteps_[i]->setEnabled(i == 0 || zoomFits(zoom::kSteps[i]));
        markZoomStep();
    });

    rememberSizeTimer_ = new QTimer(this);
    // Starting a running timer begins its wait anew, so a series of resizes leads to one write,
    // after the last of them.
    rememberSizeTimer_->setSingleShot(true);
    rememberSizeTimer_->setInterval(kRememberAfterMs);
    connect(rememberSizeTimer_, &QTimer::timeout, this, [this] { rememberSize(); });
}

void TN_FrmMain1::openAtPlayersSize()
{
    // The scene at its own size first, to learn what the menu bar adds.
    client->setFixedSize(screen::kWidth, screen::kHeight);
    adjustSize();
    windowedMinimum_ = size();
    // Lifts only the upper limit that setFixedSize put on the client area; its lower limit stays.
    client->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setMinimumSize(windowedMinimum_);

    const platform::Settings& settings = platform::playerSettings();
    const int width = settings.number(kWidthKey, 0, screen::kWidth, kLargestSide);
    const int height = settings.number(kHeightKey, 0, screen::kHeight, kLargestSide);
    const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect work = shownOn ? shownOn->availableGeometry() : QRect(0, 0, screen::kWidth, screen::kHeight);
    const int chrome = windowedMinimum_.height() - screen::kHeight;
    // Zero in either one counts as no stored size, and the first size is then chosen from the zoom
    // steps.
    if (width && height) {
        // A size from a larger screen is brought inside this one.
        const QSize area = QSize(width, height).boundedTo(work.size() - QSize(0, chrome));
        // The stored height is that of the scene's area, so the menu bar's share is added back.
        // With 20 pixels of it and a work area 1040 high, a stored 1100 is cut to 1020 and the
        // window becomes 1040 high. The minimum wins over the screen if the two conflict.
        resize(QSize(area.width(), area.height() + chrome).expandedTo(windowedMinimum_));
    } else {
        double largest = zoom::kSteps[0];
        for (double s : zoom::kSteps)
            if (zoomFits(s))
                largest = s;
        const double first = zoom::firstStep(work.height(), chrome, largest);
        resize(qRound(screen::kWidth * first), qRound(screen::kHeight * first) + chrome);
    }
    // Size and place are set before maximizing, so that leaving the maximized state has a normal
    // geometry to return to.
    move(work.center() - rect().center());
    if (settings.flag(kMaximizedKey, false))
        setWindowState(windowState() | Qt::WindowMaximized);
    fitSceneToWindow();
}

// Read from the window, not the stage, which takes its new size only when Qt
// lays the window out again.
double TN_FrmMain1::sceneScale() const
{
    if (fullScreen())
        return stage_ ? stage_->placement().width() / double(screen::kWidth) : 1.0;
    // Subtracts what the window adds around the scene. The tighter direction decides: for a
    // 640×480 scene, an area of 1280×720 allows 2.0 across but 1.5 down, so the scale is 1.5.
    const QSize area = size() - (windowedMinimum_ - QSize(screen::kWidth, screen::kHeight));
    return std::min(area.width() / double(screen::kWidth), area.height() / double(screen::kHeight));
}

bool TN_FrmMain1::zoomFits(double scale) const
{
    const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    // With no screen to measure, nothing above the scene's own size is taken to fit.
    if (!shownOn)
        return scale <= 1.0;
    const QRect work = shownOn->availableGeometry();
    const QSize frame = isVisible() ? frameGeometry().size() - geometry().size() : QSize();
    const int chrome = windowedMinimum_.height() - screen::kHeight;
    return qRound(screen::kWidth * scale) + frame.width() <= work.width()
        && qRound(screen::kHeight * scale) + chrome + frame.height() <= work.height();
}

void TN_FrmMain1::zoomTo(double scale)
{
    // Full screen fills the screen whatever the zoom.
    if (fullScreen())
        return;
    // A maximized window is returned to normal first, because the geometry set below is that of a
    // normal window; the other state bits are kept.
    if (windowState() & Qt::WindowMaximized)
        setWindowState(windowState() & ~Qt::WindowMaximized);
    const int chrome = windowedMinimum_.height() - screen::kHeight;
    QRect placed(QPoint(), QSize(qRound(screen::kWidth * scale), qRound(screen::kHeight * scale) + chrome));
    // Keeping the centre lets the window grow or shrink evenly on all sides until the screen's
    // edges interfere.
    placed.moveCenter(geometry().center());
    // Kept on the screen's work area, title bar first.
    if (const QScreen* shownOn = screen()) {
        const QRect work = shownOn->availableGeometry();
        const QSize frame = isVisible() ? frameGeometry().size() - geometry().size() : QSize();
        const QPoint inset = isVisible() ? geometry().topLeft() - frameGeometry().topLeft() : QPoint();
        // The geometry excludes the window frame, hence the inset, and QRect::right() is the last
        // pixel inside, hence the + 1. On a work area 1920 wide from 0, a width of 1280 with a
        // frame of 16 and an inset of 8 may start at 632 at most. The outer max wins when the
        // window is too wide, so its left edge stays in view.
        placed.moveLeft(std::max(work.left() + inset.x(),
                                 std::min(placed.left(), work.right() + 1 - placed.width() - frame.width() + inset.x())));
        placed.moveTop(std::max(work.top() + inset.y(),
                                std::min(placed.top(), work.bottom() + 1 - placed.height() - frame.height() + inset.y())));
    }
    setGeometry(placed);
    // Fits the scene at once instead of waiting for the refit that resizeEvent queues.
    fitSceneToWindow();
}

void TN_FrmMain1::zoomStep(int direction)
{
    double largest = zoom::kSteps[0];
    for (double s : zoom::kSteps)
        if (zoomFits(s))
            largest = s;
    const double next = zoom::nextStep(sceneScale(), direction, largest);
    // A maximized window already at the scale of the next step is left alone; zoomTo would take it
    // out of the maximized state for no gain in size.
    if (std::abs(next - sceneScale()) > zoom::kSlack || !(windowState() & Qt::WindowMaximized))
        zoomTo(next);
}

void TN_FrmMain1::markZoomStep()
{
    const double now = sceneScale();
    // A size dragged to between two steps matches none of them. setChecked does not emit
    // triggered, so marking a step never zooms.
    for (size_t i = 0; i < zoomSteps_.size(); ++i)
        zoomSteps_[i]->setChecked(std::abs(zoom::kSteps[i] - now) <= zoom::kSlack);
}

void TN_FrmMain1::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    // Resizes that arrive while a refit is queued share it, as it reads the window's size only
    // when it runs.
    if (fullScreen() || refitQueued_)
        return;
    // Not inside Qt's own handling of the resize: the scene may change its parent.
    refitQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the fit, so that a resize caused by the fit itself can queue another.
        refitQueued_ = false;
        platform::guard([this] { fitSceneToWindow(); });
    });
}

void TN_FrmMain1::fitSceneToWindow()
{
    if (fullScreen())
        return;
    // By the window's size: a stage just made has not been laid out yet.
    const bool ownSize = size() == windowedMinimum_;
    if (ownSize)
        takeSceneOffStage();
    else
        putSceneOnStage();
    // Nothing is scheduled before the window is first shown, so fitting it during opening does not
    // store a size. The timer is tested because it exists only once createSizeCommands has run.
    if (rememberSizeTimer_ && isVisible())
        rememberSizeTimer_->start();
}

void TN_FrmMain1::rememberSize()
{
    // Checked again here, since the window may have gone full screen or been hidden during the
    // timer's wait.
    if (fullScreen() || !isVisible())
        return;
    QVariantMap values{{kMaximizedKey, bool(windowState() & Qt::WindowMaximized)}};
    // While maximized only the flag is written, so the screen-filling size does not replace the
    // size the player chose for the normal window.
    if (!(windowState() & Qt::WindowMaximized)) {
        values.insert(kWidthKey, centralWidget()->width());
        values.insert(kHeightKey, centralWidget()->height());
    }
    platform::playerSettings().set(values);
}
