#pragma once

#include "platform/pictures/PictureReader.h"
#include "rules/Framing.h"

#include <QImage>
#include <QWidget>

namespace edit {

// What the picture dialog shows a picture in: a preview is decoded only as
// finely as this needs.
inline constexpr QSize kFramePreviewSize{200, 200};

// Whether a preview holds at least `stage` pixels across the frame, so that
// the stage picture taken from it keeps the frame's detail.
bool holdsFrameDetail(const platform::PicturePreview& preview, framing::Frame frame, int stage = framing::kStageSide);

// The stage picture a frame gives, estimated from a preview of the picture:
// the framed square scaled to the stage size, or, for a picture too small to
// frame, its top-left corner as it will be laid over the stage picture.
QImage stagePictureFromPreview(const platform::PicturePreview& preview, framing::Frame frame,
                               int stage = framing::kStageSide);

// A preview of a picture with the square frame the player moves (drag, arrow
// keys) and resizes (a corner, the wheel, + and -) over it; outside the frame
// the picture is dimmed. The frame is in the full picture's pixels and never
// smaller than the `stage` side it is scaled to. Return and Enter are left to
// the dialog.
class FramePreview : public QWidget {
    Q_OBJECT
public:
    FramePreview(QWidget* parent, QSize size, int stage);

    void setPicture(const platform::PicturePreview& preview);
    void clear();
    bool hasPicture() const { return !preview_.picture.isNull(); }
    // The full picture's size, as the player sees it.
    QSize pictureSize() const { return preview_.fullSize; }
    // Whether the stage picture below shows the frame's detail.
    bool holdsFrameDetail() const { return edit::holdsFrameDetail(preview_, frame_, stage_); }

    framing::Frame frame() const { return frame_; }
    void setFrame(framing::Frame frame);
    // The stage picture the frame gives, from the preview.
    QImage stagePicture() const { return stagePictureFromPreview(preview_, frame_, stage_); }

signals:
    void frameChanged();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Where the picture lies in the widget, and preview pixels per picture pixel.
    QRectF shownArea() const;
    double scale() const;
    QRectF frameArea() const;
    QPoint toPicture(QPointF at) const;
    int moveStep() const;
    int sizeStep() const;

    const int stage_;
    platform::PicturePreview preview_;
    framing::Frame frame_;
    enum class Drag { None, Move, Resize } drag_ = Drag::None;
    QPointF pressedAt_;
    framing::Frame pressedFrame_;
};

} // namespace edit
