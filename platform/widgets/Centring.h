#pragma once

class QWidget;

namespace platform {

// Centres a top-level window on its screen's work area, and again whenever
// that area changes (a display mode given back, a panel added) while the
// window still stands where it was put: a window centred on 640×480 just
// before the desktop's mode returns would otherwise stay in its corner.
// Once the player moves it, it stays where the player put it. With `near`,
// on the monitor that shows that window (the game's), wherever it stands.
void keepCentred(QWidget* window, const QWidget* near = nullptr);

} // namespace platform
