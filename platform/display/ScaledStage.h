#pragma once

#include <QGraphicsScene>
#include <QGraphicsView>
#include <functional>

class QGraphicsProxyWidget;

namespace platform {

// Shows a fixed-size widget scaled to fill the stage with its aspect ratio
// kept and black bars beside it; the mouse reaches the widget at the point it
// covers.
class ScaledStage : public QGraphicsView {
    Q_OBJECT
public:
    explicit ScaledStage(QWidget* parent = nullptr);
    ~ScaledStage() override;

    // Puts `widget`, which must have no parent, on the stage.
    void hold(QWidget* widget);
    // Takes the widget off the stage again, without parent.
    QWidget* release();
    // Where the widget is shown, in the stage's coordinates.
    QRect placement() const;

    // Every pointer movement over the stage, at the point of the widget it
    // covers (outside the widget's rectangle over the black bars).
    std::function<void(QPointF)> onPointerMove;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void fit();

    QGraphicsScene scene_;
    QGraphicsProxyWidget* proxy_ = nullptr;
};

} // namespace platform
