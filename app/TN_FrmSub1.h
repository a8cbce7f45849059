#pragma once

#include "platform/widgets/PictureBox.h"

#include <QDialog>

// The splash: a bare framed title picture, always on top, shown modally until
// the main window's timer closes it.
class TN_FrmSub1 : public QDialog {
    Q_OBJECT
public:
    TN_FrmSub1();

    void FormCreate();

    platform::PictureBox* Image1 = nullptr;

protected:
    // The splash has no commands of its own: keys, Escape included, do nothing to it.
    void keyPressEvent(QKeyEvent* e) override;
};

extern TN_FrmSub1* N_FrmSub1;
