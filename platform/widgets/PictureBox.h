#pragma once

#include "platform/widgets/Surface.h"

#include <QWidget>
#include <functional>

namespace platform {

// A picture control: shows its surface unscaled from the top-left corner, or
// stretched, or with the bottom-left pixel's colour left out. A disabled
// picture lets the mouse fall through to whatever lies beneath it.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    Surface& picture() { return picture_; }
    const Surface& picture() const { return picture_; }

    // Loads a file into the picture, only `shown` of it from the top-left
    // corner when that is all the control shows; with auto-size the control
    // takes its size.
    void load(const QString& path, QSize shown = {});
    // Shows a picture already read, as load() shows a file's.
    void setPicture(const Surface& picture);
    void setStretch(bool on) { stretch_ = on; updateCover(); }
    void setTransparent(bool on) { transparent_ = on; updateCover(); }
    void setAutoSize(bool on) { autoSize_ = on; }
    void place(int x, int y, int w, int h);
    void place(const QRect& r) { place(r.x(), r.y(), r.width(), r.height()); }
    // A synchronous repaint, not a deferred one, of the pixels that changed
    // since the last; nothing when none did. True when they went straight to
    // the screen (ScreenPut.h), false when Qt's repaint drew them.
    bool repaintNow();

    std::function<void()> onClick;
    std::function<void(Qt::MouseButton, QPoint)> onMouseDown;
    std::function<void(QPoint)> onMouseMove;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

    // A picture that covers the whole control hides what lies beneath it, so a
    // repaint need not paint the controls under it first.
    void updateCover();

    Surface picture_;
    bool stretch_ = false;
    bool transparent_ = false;
    bool autoSize_ = false;
    bool pressed_ = false;
};

} // namespace platform
