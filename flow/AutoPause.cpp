#include "main/TN_FrmMain1.h"

#include "platform/core/Guard.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindowStateChangeEvent>

// A player who leaves the game in the middle of a round comes back to it
// paused, as if Space had been pressed on the way out. Leaving is another
// program taking the keyboard, or the window minimised or hidden; the game's
// own windows (the console, its dialogs, the message boxes) keep the
// application active and so never pause it.

namespace {

class LeaveWatcher : public QObject {
public:
    explicit LeaveWatcher(TN_FrmMain1* game) : QObject(game), game_(game), window_(game) {}

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != window_)
            return false;
        const bool active = QApplication::applicationState() == Qt::ApplicationActive;
        if (e->type() == QEvent::WindowStateChange) {
            const auto* change = static_cast<QWindowStateChangeEvent*>(e);
            if (game_->isMinimized())
                platform::guard([this] { game_->AppDeactivate(); });
            else if (change->oldState() & Qt::WindowMinimized && active)
                game_->AppActivate();
        } else if (e->type() == QEvent::Show) {
            if (active && !game_->isMinimized())
                game_->AppActivate();
        } else if (e->type() == QEvent::Hide) {
            // A change of border hides the window and shows it again at once
            // (full screen and back): only a window still hidden a turn later is left.
            QTimer::singleShot(0, window_, [game = game_] {
                if (game->isHidden())
                    platform::guard([game] { game->AppDeactivate(); });
            });
        }
        return false;
    }

private:
    TN_FrmMain1* game_;
    // The window's own teardown hides it after the game's members are gone:
    // then only the window is looked at.
    QWidget* window_;
};

} // namespace

void TN_FrmMain1::watchPlayerLeaving()
{
    installEventFilter(new LeaveWatcher(this));
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            AppActivate();
        else
            platform::guard([this] { AppDeactivate(); });
    });
}
