#pragma once

#include "platform/widgets/PictureBox.h"

#include <QWidget>

// The debug view of the board table; its menu command is never enabled by the
// game itself.
class TN_FrmDebug1 : public QWidget {
    Q_OBJECT
public:
    TN_FrmDebug1();

    platform::PictureBox* N_ImaDebug1 = nullptr;
    bool centred = false; // once, on the monitor of the game, at its first showing
};

extern TN_FrmDebug1* N_FrmDebug1;
