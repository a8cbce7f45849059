#include "platform/widgets/Centring.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <memory>

namespace platform {

namespace {

// How far a window's centre may stand from where it was centred and still
// count as not moved by the player: a window manager's frame, put around the
// window after it was placed, shifts it by about half a title bar.
constexpr int kFrameSlack = 40;

// Moves the window's frame to the middle of the screen's work area; returns that middle.
QPoint centre(QWidget* window, const QScreen* screen)
{
    const QSize frame = window->isVisible() ? window->frameGeometry().size() : window->size();
    const QPoint middle = screen->availableGeometry().center();
    window->move(middle - QRect(QPoint(), frame).center());
    return middle;
}

} // namespace

void keepCentred(QWidget* window, const QWidget* near)
{
    QScreen* screen = near && near->isVisible() && near->screen() ? near->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    auto middle = std::make_shared<QPoint>(centre(window, screen));
    QPointer<QWidget> guarded(window);
    auto recentre = [guarded, screen, middle] {
        if (guarded && (guarded->frameGeometry().center() - *middle).manhattanLength() <= kFrameSlack)
            *middle = centre(guarded, screen);
    };
    // Tied to the window: the connection ends with it.
    QObject::connect(screen, &QScreen::availableGeometryChanged, window, recentre);
}

} // namespace platform
