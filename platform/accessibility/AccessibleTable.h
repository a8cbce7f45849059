#pragma once

#include "platform/accessibility/Announcements.h"

#include <QString>
#include <functional>

class QAccessibleInterface;
class QWidget;

namespace platform {

// A picture of rows × columns equal cells: a table whose cells are described
// in words. Cells are counted in rows: cell index = row × columns + column.
struct TableReading {
    std::function<QString(int row, int column)> describe;
    // The cell under the keyboard's cursor and the cell picked, or -1.
    std::function<int()> focused;
    std::function<int()> selected;
    // What the whole picture shows now (paused, over...): its description.
    std::function<QString()> status;
    // True while the picture changes in a run of steps, as a shuffle: readers
    // hear nothing of it until it ends, then the board once.
    std::function<bool()> settling;
};

// The accessible interface of a picture of rows × columns equal cells: a table
// whose cells `reading` describes in words; it is Announcing.
QAccessibleInterface* makeAccessibleTable(QWidget* picture, int rows, int columns, TableReading reading);

} // namespace platform
