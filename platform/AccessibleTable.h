#pragma once

#include "platform/Accessibility.h"

#include <QObject>

class QAccessibleEvent;
class QAccessibleInterface;

namespace platform {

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

// The accessible interface of a picture of rows × columns equal cells: a table
// whose cells `reading` describes in words; it is Announcing.
QAccessibleInterface* makeAccessibleTable(QWidget* picture, int rows, int columns, TableReading reading);

} // namespace platform
