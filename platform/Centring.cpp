#include "platform/Centring.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <memory>

namespace platform {

namespace {

// Moves the window's frame to the middle of the screen's work area; returns where it went.
QPoint centre(QWidget* window, const QScreen* screen)
{
    const QSize frame = window->isVisible() ? window->frameGeometry().size() : window->size();
    const QPoint at = screen->availableGeometry().center() - QRect(QPoint(), frame).center();
    window->move(at);
    return window->pos();
}

} // namespace

void keepCentred(QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    auto placed = std::make_shared<QPoint>(centre(window, screen));
    QPointer<QWidget> guarded(window);
    auto recentre = [guarded, screen, placed] {
        if (guarded && guarded->pos() == *placed)
            *placed = centre(guarded, screen);
    };
    // Tied to the window: the connection ends with it.
    QObject::connect(screen, &QScreen::availableGeometryChanged, window, recentre);
}

} // namespace platform
