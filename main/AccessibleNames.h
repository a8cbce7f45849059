#pragma once

#include "rules/Framing.h"

#include <QString>

class QLineEdit;
class TN_FrmMain1;

// The words a screen reader finds for the main window's picture buttons, its
// numbers and its board.
void nameControls(TN_FrmMain1& window);

// The page switch of the edit screen shows where it leads from `page` (1 or 2).
QString pageSwitchName(int page);

// An edit box tells a reader the square its picture is taken through, when
// the picker chose one other than the file's top left.
void describeFrame(QLineEdit* box, const framing::Frame& frame);
