#pragma once

#include "platform/accessibility/AccessibleTable.h"
#include "platform/accessibility/Announcements.h"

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
void exposeAsButton(QWidget* control, const QString& name, const QString& description = {});

// The words a value just shown is spoken in (say()); empty for the values
// that are there to be read, not announced.
using ValueWords = std::function<QString(const QString& value)>;

// A label that shows a value: `name` says what it is, the caption is the value
// (its description and value text). Label::setText tells readers of each
// change and speaks the words `words` gives for it.
void exposeAsValue(QLabel* label, const QString& name, ValueWords words = {});

// Told by Label::setText: the label's caption changed.
void valueShown(QLabel* label);

// A picture that shows how much of something is left: a progress bar from
// `minimum` to `maximum` whose value `current` reads when asked.
struct GaugeReading {
    int minimum = 0;
    int maximum = 0;
    std::function<int()> current;
};
void exposeAsGauge(QWidget* picture, const QString& name, GaugeReading reading);

// A picture that stands for words: a graphic named by them.
void exposeAsPicture(QWidget* picture, const QString& name);

// A picture of rows × columns equal cells: a table whose cells are described
// in words (TableReading).
void exposeAsTable(QWidget* picture, const QString& name, int rows, int columns, TableReading reading);

// A control a screen reader should pass over: another control stands for what
// it shows, or it only watches the pointer. It keeps its place in the tree,
// marked invisible.
void hideFromReaders(QWidget* control);

} // namespace platform
