#include "console/Door.h"

#include "console/TN_FrmSystem1.h"
#include "platform/core/Guard.h"
#include "rules/DataFiles.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>

namespace console {

// The main window's creation reads its first pictures before the console is
// made: from the directory the console will fix.
QString dataPath(const QString& name)
{
    return (N_FrmSystem1 ? N_FrmSystem1->N_StrPath1 : TN_FrmSystem1::startDirectory()) + name;
}

QString startStageMusic()
{
    // PlayBgmFile() leaves this flag alone, and AppIdle() repeats a piece only while it is 1.
    N_FrmSystem1->N_FlgBgmPlay1 = 1;
    N_FrmSystem1->N_ChePlay1->setChecked(true);
    const QString music = N_FrmSystem1->N_EdiBgm1->text();
    N_FrmSystem1->PlayBgmFile(music);
    return music;
}

void playFinishingMusic(const QString& stageMusic)
{
    platform::guard([] { N_FrmSystem1->PlayBgmFile(dataPath(files::kFinishingMusic)); });
    // The guard keeps a failed start from skipping these two lines. Unticked, the repeat box makes
    // AppIdle() stop at the end of the piece.
    N_FrmSystem1->N_ChePlay1->setChecked(false);
    N_FrmSystem1->N_EdiBgm1->setText(stageMusic);
}

void stopMusic()
{
    // A signal may end the program before the console exists.
    if (N_FrmSystem1 && N_FrmSystem1->N_FlgBgmPlay1 == 1)
        N_FrmSystem1->N_SpeBgm3Click();
}

void anchorMusicFile()
{
    QLineEdit* box = N_FrmSystem1->N_EdiBgm1;
    if (QFileInfo(box->text()).isRelative())
        box->setText(dataPath(box->text()));
}

void show(const QWidget* game)
{
    N_FrmSystem1->centreNear(game);
    N_FrmSystem1->show();
    N_FrmSystem1->raise();
    N_FrmSystem1->activateWindow();
}

} // namespace console
