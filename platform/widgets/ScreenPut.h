#pragma once

#include <QImage>
#include <QRegion>

class QWidget;

namespace platform {

// Puts the changed pixels of an opaque picture straight on an X11 window, as
// the same request the window system would get, and into the window's backing
// store so that a later exposure shows them too. Qt's own repaint would first
// wait for the X server to answer once per frame. False, with nothing done,
// where that cannot be done exactly (another platform, a scaled screen or
// stage, a control lying over the picture, a picture with transparency, a
// backing store that is not a plain image in memory), or when
// TAVRELON_NO_SCREEN_PUT=1 turns it off: the caller repaints as usual.
// `changes` are in the control's coordinates.
bool putOnScreen(QWidget* control, const QImage& picture, const QRegion& changes);

} // namespace platform
