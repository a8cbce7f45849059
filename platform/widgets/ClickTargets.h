#pragma once

#include "platform/widgets/PictureBox.h"

#include <QWidget>
#include <vector>

namespace platform {

// Takes the mouse for a stack of overlapping picture controls: the pointer is
// hit-tested against their rectangles in one place, the topmost enabled one
// wins and its handlers run, as if it had taken the event itself. Moving from
// one control to the next then costs no enter and leave between widgets.
// Where no enabled control lies the mouse falls through to what is beneath.
class ClickTargets : public QWidget {
public:
    // The controls in stacking order, lowest first; this lies just above them.
    ClickTargets(QWidget* parent, std::vector<PictureBox*> targets);

    // The control a press at `p` (parent coordinates) reaches; null for none.
    PictureBox* targetAt(QPoint p) const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void refresh();
    PictureBox* under(QMouseEvent* e) const;
    static QPoint scenePixel(QMouseEvent* e);

    std::vector<PictureBox*> targets_;
    // The control a held button went down on keeps the mouse until release.
    PictureBox* grabbed_ = nullptr;
};

} // namespace platform
