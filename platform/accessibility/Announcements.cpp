#include "platform/accessibility/Announcements.h"

#include <QAccessible>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include <utility>

namespace platform {

namespace {

AnnouncementListener& listener()
{
    static AnnouncementListener set;
    return set;
}

} // namespace

bool readersListen() { return listener() || QAccessible::isActive(); }

void announce(QAccessibleEvent* event)
{
    if (listener())
        listener()(event);
    else
        QAccessible::updateAccessibility(event);
}

void setAnnouncementListener(AnnouncementListener l) { listener() = std::move(l); }

void announceChanges(QWidget* control)
{
    if (!readersListen())
        return;
    if (auto* announcing = dynamic_cast<Announcing*>(QAccessible::queryAccessibleInterface(control)))
        announcing->announceChanges();
}

RedrawWatch::RedrawWatch(QWidget* control, std::function<void()> redrawn) : redrawn_(std::move(redrawn))
{
    control->installEventFilter(this);
}

bool RedrawWatch::eventFilter(QObject*, QEvent* e)
{
    if (e->type() == QEvent::Paint && !pending_) {
        pending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                pending_ = false;
                redrawn_();
            },
            Qt::QueuedConnection);
    }
    return false;
}

} // namespace platform
