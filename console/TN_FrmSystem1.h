#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;

// The system console: data directory, machine facts, background music.
class TN_FrmSystem1 : public QWidget {
    Q_OBJECT
public:
    TN_FrmSystem1();

    void FormCreate();

    // Music entry points the game uses.
    void PlayBgmFile(const QString& path);
    void N_SpeBgm3Click();

    QString N_StrPath1;
    int N_FlgBgmPlay1 = 0;
    QLineEdit* N_EdiBgm1 = nullptr;
    QCheckBox* N_ChePlay1 = nullptr;
};

extern TN_FrmSystem1* N_FrmSystem1;
