#pragma once

#include "platform/accessibility/Announcements.h"

#include <QString>
#include <functional>
#include <vector>

class QAccessibleInterface;
class QWidget;

namespace platform {

// What changed on a table since readers were last told. Cells are counted in
// rows, as below.
struct TableChange {
    std::vector<int> cells; // cells whose words changed
    int wasSelected = -1;   // the cell picked before and now, or -1
    int nowSelected = -1;
    bool statusChanged = false;
    bool afterRun = false; // a run of steps has just ended
};

// A picture of rows × columns equal cells: a table whose cells are named in
// words. Cells are counted in rows: cell index = row × columns + column.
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
    // The words a change is spoken in (say()); empty for one not worth it.
    std::function<QString(const TableChange& change)> tell;
};

// The accessible interface of a picture of rows × columns equal cells: a table
// whose cells `reading` names in words; it is Announcing.
QAccessibleInterface* makeAccessibleTable(QWidget* picture, int rows, int columns, TableReading reading);

} // namespace platform
