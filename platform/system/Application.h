#pragma once

#include "platform/core/Language.h"

class QApplication;

namespace platform {

// The game's look on any desktop: the Japanese UI font for every widget (so no
// glyph falls back to another face), and the texts in the player's language:
// the game's own English translation, or Qt's own Japanese texts (はい / いいえ).
void setUpApplication(QApplication& app, Language language);

} // namespace platform
