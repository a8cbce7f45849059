#include "main/TN_FrmMain1.h"

#include "console/Door.h"
#include "platform/core/AppError.h"
#include "platform/core/DefaultData.h"
#include "platform/core/Guard.h"
#include "platform/core/RegularFile.h"
#include "platform/system/DocumentOpener.h"
#include "rules/DataFiles.h"

#include <QCoreApplication>

void TN_FrmMain1::N_MenHelp1Click()
{
    if (fullScreen())
        LeaveFullScreen();
    const QString help = platform::readablePath(console::dataPath(files::kHelp));
    // The browser would wait on a FIFO for ever; a missing page is the desktop's to report.
    platform::refuseNonRegularFile(help);
    // Told where the page is, the player can open it without the desktop's help.
    platform::documentOpener().open(help, [help](const QString& reason) {
        platform::guard([&] {
            throw platform::AppError(
                QCoreApplication::translate("TN_FrmMain1", "ヘルプ %1 を開けません (%2)").arg(help, reason));
        });
    });
}
