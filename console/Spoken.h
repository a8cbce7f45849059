#pragma once

#include <QString>

class TN_FrmSystem1;

// What a screen reader says as the player opens a page of the console or
// presses a button of its music player: the page's facts, the player's state.
namespace console {

QString informationWords(const TN_FrmSystem1& console);
QString environmentWords(const TN_FrmSystem1& console);
QString playerWords(const TN_FrmSystem1& console);

} // namespace console
