/*
 * Shows a Surface in a widget and turns mouse events into guarded callbacks. load and setPicture
 * replace the image and schedule a repaint; drawing done directly on picture() reaches the screen
 * through repaintNow, which tries putOnScreen before Qt's own repaint. A change of size, mode or
 * picture has to be followed by updateCover, since Qt skips painting what lies beneath while the
 * opaque attribute is set.
 */
#include "platform/widgets/PictureBox.h"

#include "platform/core/Guard.h"
#include "platform/widgets/ScreenPut.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <utility>

namespace platform {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PictureBox::updateCover()
{
    // Read through const: the other image() would make a bitmap and mark the whole picture
    // changed.
    const QSize shown = std::as_const(picture_).image().size();
    const bool covers = picture_.hasPicture() && !transparent_
                        && (stretch_ || (shown.width() >= width() && shown.height() >= height()));
    setAttribute(Qt::WA_OpaquePaintEvent, covers);
}

void PictureBox::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    updateCover();
}

void PictureBox::load(const QString& path, QSize shown)
{
    Surface loaded;
    loaded.load(path, shown);
    setPicture(loaded);
}

void PictureBox::setPicture(const Surface& picture)
{
    picture_.setImage(picture.image());
    if (autoSize_)
        resize(picture_.size());
    updateCover();
    update();
}

void PictureBox::place(int x, int y, int w, int h)
{
    setGeometry(x, y, w, h);
    // Only an empty surface follows the control, so that a first drawing gets a bitmap of this
    // size; a loaded picture would be cropped or padded with black.
    if (!picture_.hasPicture())
        picture_.setSize(w, h);
}

bool PictureBox::repaintNow()
{
    updateCover();
    // Taking the region empties it, so a change is handed on once. For a plain picture without
    // changes putOnScreen returns false and the loop below finds nothing to repaint.
    const QRegion changes = picture_.takeChanges();
    if (stretch_ || transparent_) {
        repaint();
        return false;
    }
    if (putOnScreen(this, std::as_const(picture_).image(), changes))
        return true;
    // Widened by a pixel: at a fractional screen scale a pixel's smoothing
    // reaches its neighbours.
    QRegion widened;
    for (const QRect& r : changes)
        widened += r.adjusted(-1, -1, 1, 1);
    if (!widened.isEmpty())
        repaint(widened);
    return false;
}

void PictureBox::paintEvent(QPaintEvent*)
{
    if (!picture_.hasPicture())
        return;
    QPainter p(this);
    // On a dense screen or a scaled stage a whole ratio turns each pixel into
    // an even block; a fractional one would make uneven blocks, so there it is
    // smoothed.
    const qreal ratio = devicePixelRatioF() * p.deviceTransform().m11();
    // At ratio 2 smoothing is off; at 1.25 the nearest whole number is 0.25 away, so it is on.
    p.setRenderHint(QPainter::SmoothPixmapTransform, std::abs(ratio - std::round(ratio)) > 1e-6);
    const QImage& img = std::as_const(picture_).image();
    if (transparent_) {
        // Leaves out every pixel of the bottom-left pixel's colour.
        QImage keyed = img.convertToFormat(QImage::Format_ARGB32);
        // The key carries no alpha, so the comparison masks it off each pixel too; zero is a fully
        // transparent pixel.
        const QRgb key = picture_.transparentColor();
        for (int y = 0; y < keyed.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
            for (int x = 0; x < keyed.width(); ++x)
                if ((line[x] & 0xFFFFFF) == key)
                    line[x] = 0;
        }
        p.drawImage(0, 0, keyed);
    } else if (stretch_) {
        p.drawImage(rect(), img);
    } else {
        p.drawImage(0, 0, img);
    }
}

void PictureBox::mousePressEvent(QMouseEvent* e)
{
    pressed_ = true;
    if (onMouseDown) {
        const auto button = e->button();
        const QPoint pos = e->position().toPoint();
        guard([&] { onMouseDown(button, pos); });
    }
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e)
{
    // Cleared before the handler runs, so a box it opens does not find the press still pending.
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && rect().contains(e->position().toPoint()) && e->button() == Qt::LeftButton
        && onClick)
        guard(onClick);
}

void PictureBox::mouseMoveEvent(QMouseEvent* e)
{
    if (onMouseMove) {
        const QPoint pos = e->position().toPoint();
        guard([&] { onMouseMove(pos); });
    }
}

void PictureBox::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::EnabledChange)
        setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
    QWidget::changeEvent(e);
}

} // namespace platform
