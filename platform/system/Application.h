#pragma once

class QApplication;

namespace platform {

// The game's look on any desktop: the Japanese UI font for every widget (so no
// glyph falls back to another face) and Qt's own Japanese texts (はい / いいえ).
void setUpApplication(QApplication& app);

} // namespace platform
