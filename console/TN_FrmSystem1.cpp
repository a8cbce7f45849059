#include "console/TN_FrmSystem1.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>

TN_FrmSystem1* N_FrmSystem1 = nullptr;

TN_FrmSystem1::TN_FrmSystem1()
{
    setWindowTitle(QStringLiteral("DodezezirevozU Ver 0.8"));
    N_EdiBgm1 = new QLineEdit(QStringLiteral("Tavrelon01.mid"), this);
    N_ChePlay1 = new QCheckBox(QStringLiteral("オートリピート"), this);
    N_ChePlay1->setChecked(true);
}

void TN_FrmSystem1::FormCreate()
{
    // The working directory, not the program's folder, holds the game's files.
    N_StrPath1 = QDir::currentPath() + QLatin1Char('/');
}
