#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QAccessibleEvent;
class QWidget;

namespace platform {

// Where the announcements of the exposed controls go: to Qt's accessibility,
// which passes them on while a screen reader listens, or, once set, to
// `listener` (a test's recorder); an empty one gives them back to Qt.
using AnnouncementListener = std::function<void(QAccessibleEvent* event)>;
void setAnnouncementListener(AnnouncementListener listener);

// An exposed table or gauge changed without being redrawn (a redraw is
// noticed by itself): readers hear now what they have not been told yet.
void announceChanges(QWidget* control);

// Someone listens for announcements, and where they go.
bool readersListen();
void announce(QAccessibleEvent* event);

// The one voice of what happens in the game: `words` are spoken at once,
// wherever the player's focus is. They come from a notification on a status
// line of the window `where` lies in: a reader speaks a notification as it
// shows, without its role, while it passes over changes of objects that do
// not have the focus. Each call is one utterance and cuts off the last, so a
// caller says everything of one moment in one call.
void say(QWidget* where, const QString& words);

// Gives `window` its status line now, before it shows: one made at the first
// words would show with them, and they would be heard twice.
void giveVoice(QWidget* window);

// An accessible interface that compares what its control shows with what it
// last told readers, and tells them the difference.
class Announcing {
public:
    virtual ~Announcing() = default;
    virtual void announceChanges() = 0;
};

// Calls `redrawn` once the handler that redrew the control is over, since a
// move may draw the pieces before it records them.
class RedrawWatch : public QObject {
public:
    RedrawWatch(QWidget* control, std::function<void()> redrawn);
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::function<void()> redrawn_;
    bool pending_ = false;
};

} // namespace platform
