/*
 * Carries words and accessibility events to a screen reader, or to a listener set in Qt's place.
 * Words go from say() to a hidden status line in the window, which picks the next of its notices;
 * that notice is named with the words and announced as shown. Redraws take another path: a filter
 * on a control's paint events calls back once the current handler is over.
 */
#include "platform/accessibility/Announcements.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include <array>
#include <utility>

namespace platform {

namespace {

AnnouncementListener& listener()
{
    static AnnouncementListener set;
    return set;
}

// A status line of one pixel under everything else, holding the notices that
// speak: present and showing, so a reader takes them, but never seen or
// clicked. A reader reads a notice's words some time after it showed: words
// come from the notices in turn, so new words never replace ones not yet read.
class StatusLine : public QWidget {
public:
    explicit StatusLine(QWidget* window) : QWidget(window)
    {
        for (QWidget*& notice : notices_)
            notice = new QWidget(this);
        QList<QWidget*> all(notices_.begin(), notices_.end());
        all << this;
        for (QWidget* w : all) {
            w->setGeometry(0, 0, 1, 1);
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
            w->setFocusPolicy(Qt::NoFocus);
        }
        lower();
        show();
    }
    QWidget* nextNotice()
    {
        // Advances before it picks, so the first call takes notice 1, the sixteenth wraps to 0 and
        // the seventeenth reuses 1: words stay in place until the sixteenth call after theirs.
        next_ = (next_ + 1) % notices_.size();
        return notices_[next_];
    }

private:
    std::array<QWidget*, 16> notices_{};
    size_t next_ = 0;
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
    // Null lets Qt go on to its other factories.
    return nullptr;
}

StatusLine* statusLineOf(QWidget* window)
{
    // Installed before any line is made, or Qt could give these widgets plain interfaces without
    // the roles above.
    static const bool installed = [] {
        QAccessible::installFactory(voiceFactory);
        return true;
    }();
    (void)installed;
    for (QObject* child : window->children())
        if (auto* line = dynamic_cast<StatusLine*>(child))
            return line;
    return new StatusLine(window);
}

} // namespace

void giveVoice(QWidget* window) { statusLineOf(window); }

void say(QWidget* where, const QString& words)
{
    if (words.isEmpty() || !readersListen())
        return;
    QWidget* notice = statusLineOf(where->window())->nextNotice();
    // Named before the event goes out, so the words are there when a reader asks.
    notice->setAccessibleName(words);
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    announce(&shown);
}

bool readersListen() { return listener() || QAccessible::isActive(); }

void announce(QAccessibleEvent* event)
{
    // say() passes an event on its own stack, so a listener must not keep the pointer.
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
    // Further paints while a call is queued are covered by that call.
    if (e->type() == QEvent::Paint && !pending_) {
        pending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the call, so a paint during redrawn_() queues another.
                pending_ = false;
                redrawn_();
            },
            Qt::QueuedConnection);
    }
    return false;
}

} // namespace platform
