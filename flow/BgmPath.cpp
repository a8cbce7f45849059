#include "main/TN_FrmMain1.h"

#include "console/TN_FrmSystem1.h"

#include <QFileInfo>
#include <QLineEdit>

// The music box names its file relative to the data directory until the first
// round or the console makes it absolute. A path chosen with "..." is already
// absolute and stays as it is.
void TN_FrmMain1::makeBgmPathAbsolute()
{
    if (N_FlgBgmPath1 != 0)
        return;
    QLineEdit* box = N_FrmSystem1->N_EdiBgm1;
    if (QFileInfo(box->text()).isRelative())
        box->setText(N_FrmSystem1->N_StrPath1 + box->text());
    N_FlgBgmPath1 = 1;
}
