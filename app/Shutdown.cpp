#include "main/TN_FrmMain1.h"

#include "app/SaveFile.h"
#include "app/TN_FrmSub1.h"
#include "console/Door.h"
#include "platform/core/AppError.h"
#include "platform/core/Guard.h"
#include "platform/display/DisplayMode.h"
#include "platform/widgets/Dialogs.h"
#include "rules/DataFiles.h"

#include <QCheckBox>
#include <QCoreApplication>

void TN_FrmMain1::N_TimClose1Timer()
{
    if (N_FlgFullScreen1 == 1)
        EnterFullScreen();
    N_TimClose1->setEnabled(false);
    if (N_FrmSub1)
        N_FrmSub1->close();
}

void TN_FrmMain1::N_MenEnd1Click() { close(); }

void TN_FrmMain1::FormClose(CloseAction& action)
{
    if (!platform::dialogs().confirm(this, QCoreApplication::translate("TN_FrmMain1", "終了してよろしいですか？"))) {
        action = CloseAction::None;
        return;
    }
    SaveData data;
    data.highScore = N_IntHighScore1;
    data.fullScreen = N_FlgFullScreen1;
    for (int s = 0; s < 4; ++s)
        data.options[s] = CheckBox[s]->isChecked() ? 1 : 0;
    const QString path = console::dataPath(files::kSaveFile);
    // A save file that cannot be written (read-only directory, full disk) must
    // not trap the player: after the error, offer to leave without saving.
    if (!platform::guard([&] { writeSaveData(path, data); })
        && !platform::dialogs().confirmDefaultNo(
            this, QCoreApplication::translate("TN_FrmMain1", "保存せずに終了しますか？"))) {
        action = CloseAction::None;
        return;
    }
    PrepareExit();
    action = CloseAction::Free;
}

void TN_FrmMain1::PrepareExit()
{
    // The process is ending: a device that fails to stop must not hold it up
    // with an error box.
    try {
        console::stopMusic();
    } catch (const platform::AppError&) {
    }
    // Only the display mode comes back: the saved choice brings full screen back next time.
    if (fullScreen())
        platform::displayMode().restore();
}
