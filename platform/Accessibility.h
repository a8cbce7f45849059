#pragma once

#include <QString>
#include <functional>

class QLabel;
class QWidget;

namespace platform {

// What a screen reader finds of controls that show pictures or bare numbers
// instead of words. Each call decides the control's accessible interface, so
// it is made once, right after the control is created.

// A control the player clicks that is drawn as a picture: a push button with
// this name; its press action clicks it once the reader's call has returned.
// A Label becomes a focusable button as well.
void exposeAsButton(QWidget* control, const QString& name, const QString& description = {});

// A label that shows a value: `name` says what it is, the caption is the value
// (its description and value text). Label::setText tells of each change.
void exposeAsValue(QLabel* label, const QString& name);

// A picture of rows × columns equal cells: a table whose cells are described
// in words by `describe`, asked again whenever the picture is redrawn.
using CellDescriber = std::function<QString(int row, int column)>;
void exposeAsTable(QWidget* picture, const QString& name, int rows, int columns, CellDescriber describe);

// A control a screen reader should pass over: another control stands for what
// it shows, or it only watches the pointer. It keeps its place in the tree,
// marked invisible.
void hideFromReaders(QWidget* control);

} // namespace platform
