#pragma once

#include <QWidget>

// The debug view of the board table; its menu command is never enabled.
class TN_FrmDebug1 : public QWidget {
    Q_OBJECT
public:
    TN_FrmDebug1() = default;
};

extern TN_FrmDebug1* N_FrmDebug1;
