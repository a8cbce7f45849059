#pragma once

class TN_FrmMain1;

namespace presentation {

// Nothing is drawn that nobody sees: see Unseen.cpp.
void holdDrawingWhileUnseen(TN_FrmMain1* game);

} // namespace presentation
