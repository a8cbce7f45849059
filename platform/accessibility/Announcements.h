#pragma once

#include <QObject>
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
