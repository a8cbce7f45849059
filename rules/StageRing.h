#pragma once

#include <QString>

// The stages as the stage label names them: "0" before the first round of a
// game, "1" to "4", and "ALL" once the fourth is cleared.
namespace stages {

// The playable stage a caption names, 1 to 4, or 0 for "0", "ALL" and anything else.
int number(const QString& caption);

// The menu's next and previous stage: round the ring 1 → 2 → 3 → 4 → 1, with
// "0" counting as before 1 and after 4. "ALL" and unknown captions stay.
QString next(const QString& caption);
QString previous(const QString& caption);

// After a cleared stage: one step up, "4" to "ALL". Anything else stays.
QString advance(const QString& caption);

// What "ALL" turns into once the congratulations are shown: a new game.
inline const QString kAllCleared = QStringLiteral("ALL");
inline const QString kNewGame = QStringLiteral("0");

} // namespace stages
