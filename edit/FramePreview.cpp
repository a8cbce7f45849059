#include "edit/FramePreview.h"

#include "platform/pictures/Downscale.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace edit {
namespace {

const QColor kFrameColour(255, 64, 64);
const QColor kDimmed(0, 0, 0, 150);
constexpr int kHandle = 7; // a corner's grip, in preview pixels

// A small frame keeps the middle of its square for moving it.
double gripFor(const QRectF& frame) { return std::clamp(frame.width() / 4, 2.0, double(kHandle)); }

} // namespace

bool holdsFrameDetail(const platform::PicturePreview& preview, framing::Frame frame, int stage)
{
    if (preview.picture.isNull() || preview.fullSize.isEmpty())
        return false;
    const double scale = double(preview.picture.width()) / preview.fullSize.width();
    // A picture too small to frame is laid over unscaled.
    if (framing::tooSmallToFrame(preview.fullSize, stage))
        return scale >= 1;
    return framing::clamped(frame, preview.fullSize, stage).side * scale >= stage;
}

QImage stagePictureFromPreview(const platform::PicturePreview& preview, framing::Frame frame, int stage)
{
    const QImage& picture = preview.picture;
    if (picture.isNull() || preview.fullSize.isEmpty())
        return {};
    const double s = double(picture.width()) / preview.fullSize.width();
    const QRect pictureArea(QPoint(), picture.size());
    if (framing::tooSmallToFrame(preview.fullSize, stage)) {
        const QSize corner = preview.fullSize.boundedTo(QSize(stage, stage));
        const QRect shown(0, 0, int(std::lround(corner.width() * s)), int(std::lround(corner.height() * s)));
        return picture.copy(shown & pictureArea).scaled(corner, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    frame = framing::clamped(frame, preview.fullSize, stage);
    const int side = std::max(1, int(std::lround(frame.side * s)));
    QRect area(int(std::lround(frame.origin.x() * s)), int(std::lround(frame.origin.y() * s)), side, side);
    area.moveRight(std::min(area.right(), picture.width() - 1));
    area.moveBottom(std::min(area.bottom(), picture.height() - 1));
    return platform::downscaleSquare(picture, area & pictureArea, stage);
}

FramePreview::FramePreview(QWidget* parent, QSize size, int stage) : QWidget(parent), stage_(stage)
{
    setFixedSize(size);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QCoreApplication::translate("FramePreview", "使う部分の枠"));
}

void FramePreview::setPicture(const platform::PicturePreview& preview)
{
    preview_ = preview;
    frame_ = framing::openingFrame(preview.fullSize, stage_);
    drag_ = Drag::None;
    update();
    emit frameChanged();
}

void FramePreview::clear() { setPicture({}); }

void FramePreview::setFrame(framing::Frame frame)
{
    frame = framing::clamped(frame, preview_.fullSize, stage_);
    if (frame == frame_)
        return;
    frame_ = frame;
    update();
    emit frameChanged();
}

double FramePreview::scale() const { return framing::previewScale(preview_.fullSize, size() - QSize(4, 4)); }

QRectF FramePreview::shownArea() const
{
    const QSizeF shown = QSizeF(preview_.fullSize) * scale();
    return {(width() - shown.width()) / 2, (height() - shown.height()) / 2, shown.width(), shown.height()};
}

QRectF FramePreview::frameArea() const
{
    if (framing::tooSmallToFrame(preview_.fullSize, stage_)) {
        const QSize corner = preview_.fullSize.boundedTo(QSize(stage_, stage_));
        return {shownArea().topLeft(), QSizeF(corner) * scale()};
    }
    return framing::toPreview(frame_, scale()).translated(shownArea().topLeft());
}

QPoint FramePreview::toPicture(QPointF at) const { return framing::toPicture(at - shownArea().topLeft(), scale()); }

// A step of the keys: about a fiftieth of the picture, at least a pixel.
int FramePreview::moveStep() const { return std::max(1, framing::largestSide(preview_.fullSize) / 50); }
// A notch of the wheel or a press of + or -: a twentieth of the largest frame.
int FramePreview::sizeStep() const { return std::max(1, framing::largestSide(preview_.fullSize) / 20); }

void FramePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!hasPicture())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF shown = shownArea();
    painter.drawImage(shown, preview_.picture);
    // Dim what the stage picture leaves out.
    const QRectF f = frameArea();
    QPainterPath outside;
    outside.addRect(shown);
    QPainterPath inside;
    inside.addRect(f);
    painter.fillPath(outside.subtracted(inside), kDimmed);
    painter.setPen(QPen(kFrameColour, 2));
    painter.drawRect(f.adjusted(1, 1, -1, -1));
    if (framing::tooSmallToFrame(preview_.fullSize, stage_))
        return;
    const double grip = gripFor(f);
    for (const QPointF corner : {f.topLeft(), f.topRight(), f.bottomLeft(), f.bottomRight()})
        painter.fillRect(QRectF(corner - QPointF(grip / 2, grip / 2), QSizeF(grip, grip)), kFrameColour);
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight(), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void FramePreview::mousePressEvent(QMouseEvent* e)
{
    if (!hasPicture() || e->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(e);
    setFocus(Qt::MouseFocusReason);
    const QRectF f = frameArea();
    pressedAt_ = e->position();
    drag_ = Drag::Move;
    const double grip = gripFor(f);
    for (const QPointF corner : {f.topLeft(), f.topRight(), f.bottomLeft(), f.bottomRight()})
        if (std::abs(corner.x() - pressedAt_.x()) <= grip && std::abs(corner.y() - pressedAt_.y()) <= grip)
            drag_ = Drag::Resize;
    // A press beside the frame brings the frame's centre there.
    if (drag_ == Drag::Move && !f.contains(pressedAt_)) {
        const QPoint centre = toPicture(pressedAt_);
        setFrame({centre - QPoint(frame_.side / 2, frame_.side / 2), frame_.side});
    }
    pressedFrame_ = frame_;
    e->accept();
}

void FramePreview::mouseMoveEvent(QMouseEvent* e)
{
    if (drag_ == Drag::Move) {
        setFrame(framing::moved(pressedFrame_, toPicture(e->position()) - toPicture(pressedAt_), preview_.fullSize, stage_));
    } else if (drag_ == Drag::Resize) {
        // The corner drags the frame about its centre.
        const QPointF centre = QPointF(pressedFrame_.origin) + QPointF(pressedFrame_.side, pressedFrame_.side) / 2;
        const QPointF to = QPointF(toPicture(e->position()));
        const int side = int(std::lround(2 * std::max(std::abs(to.x() - centre.x()), std::abs(to.y() - centre.y()))));
        setFrame(framing::resized(pressedFrame_, side, preview_.fullSize, stage_));
    }
    e->accept();
}

void FramePreview::mouseReleaseEvent(QMouseEvent* e)
{
    drag_ = Drag::None;
    e->accept();
}

void FramePreview::wheelEvent(QWheelEvent* e)
{
    const int notches = e->angleDelta().y() / 120;
    if (!hasPicture() || notches == 0)
        return QWidget::wheelEvent(e);
    setFrame(framing::resized(frame_, frame_.side + notches * sizeStep(), preview_.fullSize, stage_));
    e->accept();
}

void FramePreview::keyPressEvent(QKeyEvent* e)
{
    if (!hasPicture())
        return QWidget::keyPressEvent(e);
    const int step = moveStep();
    switch (e->key()) {
    case Qt::Key_Left: setFrame(framing::moved(frame_, {-step, 0}, preview_.fullSize, stage_)); break;
    case Qt::Key_Right: setFrame(framing::moved(frame_, {step, 0}, preview_.fullSize, stage_)); break;
    case Qt::Key_Up: setFrame(framing::moved(frame_, {0, -step}, preview_.fullSize, stage_)); break;
    case Qt::Key_Down: setFrame(framing::moved(frame_, {0, step}, preview_.fullSize, stage_)); break;
    case Qt::Key_Plus:
    case Qt::Key_Equal: setFrame(framing::resized(frame_, frame_.side + sizeStep(), preview_.fullSize, stage_)); break;
    case Qt::Key_Minus: setFrame(framing::resized(frame_, frame_.side - sizeStep(), preview_.fullSize, stage_)); break;
    // Return, Enter, Escape and the rest belong to the dialog.
    default: return QWidget::keyPressEvent(e);
    }
    e->accept();
}

} // namespace edit
