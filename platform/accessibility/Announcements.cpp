#include "platform/accessibility/Announcements.h"

#include <QAccessible>
#include <QAccessibleWidget>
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

// A status line of one pixel under everything else, holding the notice that
// speaks: present and showing, so a reader takes it, but never seen or clicked.
class StatusLine : public QWidget {
public:
    explicit StatusLine(QWidget* window) : QWidget(window), notice(new QWidget(this))
    {
        for (QWidget* w : {static_cast<QWidget*>(this), notice}) {
            w->setGeometry(0, 0, 1, 1);
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
            w->setFocusPolicy(Qt::NoFocus);
        }
        lower();
        show();
    }
    QWidget* notice;
};

class Notice : public QAccessibleWidget {
public:
    explicit Notice(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
};

QAccessibleInterface* voiceFactory(const QString&, QObject* object)
{
    if (auto* line = dynamic_cast<StatusLine*>(object))
        return new QAccessibleWidget(line, QAccessible::StatusBar);
    if (auto* w = qobject_cast<QWidget*>(object); w && dynamic_cast<StatusLine*>(w->parentWidget()))
        return new Notice(w);
    return nullptr;
}

QWidget* noticeOf(QWidget* window)
{
    static const bool installed = [] {
        QAccessible::installFactory(voiceFactory);
        return true;
    }();
    (void)installed;
    for (QObject* child : window->children())
        if (auto* line = dynamic_cast<StatusLine*>(child))
            return line->notice;
    return (new StatusLine(window))->notice;
}

} // namespace

void giveVoice(QWidget* window) { noticeOf(window); }

void say(QWidget* where, const QString& words)
{
    if (words.isEmpty() || !readersListen())
        return;
    QWidget* notice = noticeOf(where->window());
    notice->setAccessibleName(words);
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    announce(&shown);
}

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
