/*
 * Lays one widget over a set of picture boxes and passes the mouse to them. refresh() shapes it to
 * the enabled boxes; a press keeps its box in grabbed_, so that moves go on reaching it until the
 * last button is up.
 */
#include "platform/widgets/ClickTargets.h"

#include "platform/core/Guard.h"

#include <QMouseEvent>
#include <cmath>

namespace platform {

ClickTargets::ClickTargets(QWidget* parent, std::vector<PictureBox*> targets)
    : QWidget(parent), targets_(std::move(targets))
{
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
    for (PictureBox* t : targets_)
        t->installEventFilter(this);
    refresh();
}

PictureBox* ClickTargets::targetAt(QPoint p) const
{
    // Backwards, so where boxes overlap the later one in the list wins.
    for (auto t = targets_.rbegin(); t != targets_.rend(); ++t)
        if ((*t)->isEnabled() && (*t)->geometry().contains(p))
            return *t;
    return nullptr;
}

bool ClickTargets::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::EnabledChange)
        refresh();
    return QWidget::eventFilter(watched, e);
}

// Covers the enabled controls exactly: elsewhere the mouse goes on down.
void ClickTargets::refresh()
{
    QRect bounds;
    for (const PictureBox* t : targets_)
        bounds |= t->geometry();
    setGeometry(bounds);
    QRegion enabled;
    // A mask counts from the widget's own corner: with bounds starting at x 100, a box at 120 is
    // masked at 20.
    for (const PictureBox* t : targets_)
        if (t->isEnabled())
            enabled += t->geometry().translated(-bounds.topLeft());
    // With no mask the whole rectangle would take the mouse, so this attribute lets it through
    // instead.
    setAttribute(Qt::WA_TransparentForMouseEvents, enabled.isEmpty());
    if (enabled.isEmpty())
        clearMask();
    else
        setMask(enabled);
    if (grabbed_ && !grabbed_->isEnabled())
        grabbed_ = nullptr;
}

// The scene pixel under the pointer: on a scaled stage a pointer position
// falls inside a pixel of the scene, never rounded into the next one.
QPoint ClickTargets::scenePixel(QMouseEvent* e)
{
    // A held box can see positions left of or above the widget: -0.3 becomes -1, where a plain int
    // conversion gives 0.
    return {int(std::floor(e->position().x())), int(std::floor(e->position().y()))};
}

PictureBox* ClickTargets::under(QMouseEvent* e) const
{
    return grabbed_ ? grabbed_ : targetAt(mapToParent(scenePixel(e)));
}

void ClickTargets::mousePressEvent(QMouseEvent* e)
{
    PictureBox* t = under(e);
    if (!t)
        return;
    // Set before the handler runs: if that disables the box, refresh() can let go of it.
    grabbed_ = t;
    if (t->onMouseDown) {
        const auto button = e->button();
        const QPoint pos = mapToParent(scenePixel(e)) - t->pos();
        guard([&] { t->onMouseDown(button, pos); });
    }
}

void ClickTargets::mouseMoveEvent(QMouseEvent* e)
{
    PictureBox* t = under(e);
    if (t && t->onMouseMove) {
        const QPoint pos = mapToParent(scenePixel(e)) - t->pos();
        guard([&] { t->onMouseMove(pos); });
    }
}

void ClickTargets::mouseReleaseEvent(QMouseEvent* e)
{
    // buttons() no longer counts the button just released.
    if (e->buttons() == Qt::NoButton)
        grabbed_ = nullptr;
}

} // namespace platform
