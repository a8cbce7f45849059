#pragma once

#include "platform/Accessibility.h"

class QAccessibleInterface;

namespace platform {

// The accessible interface of a picture of rows × columns equal cells: a table
// whose cells `describe` in words, announcing each cell whose words change.
QAccessibleInterface* makeAccessibleTable(QWidget* picture, int rows, int columns, CellDescriber describe);

} // namespace platform
