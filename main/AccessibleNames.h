#pragma once

#include <QString>

class TN_FrmMain1;

// The words a screen reader finds for the main window's picture buttons, its
// numbers and its board.
void nameControls(TN_FrmMain1& window);

// The page switch of the edit screen shows where it leads from `page` (1 or 2).
QString pageSwitchName(int page);
