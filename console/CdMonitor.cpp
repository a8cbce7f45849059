#include "console/TN_FrmSystem1.h"

#include "console/ControlStates.h"
#include "platform/Dialogs.h"
#include "platform/Timer.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

using namespace console;

namespace {

const QString kCannotOpen = QStringLiteral("オーディオCDをオープンできませんでした");
const QString kNoDisc = QStringLiteral("オーディオCDがありません");

}

bool TN_FrmSystem1::CdMediaPresent()
{
    return N_MedPlayer2.isOpen() && N_MedPlayer2.mediaPresent();
}

void TN_FrmSystem1::N_ButCDCheck1Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A sheet the player refuses raises its error: the cursor comes back all the same.
    const bool opened = [this] {
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        return N_MedPlayer2.open();
    }();
    if (!opened)
        platform::dialogs().warning(this, kCannotOpen);

    if (!CdMediaPresent()) {
        N_MedPlayer2.close();
        platform::dialogs().warning(this, kNoDisc);
        return;
    }
    N_StrCheck1 = QString::number(N_MedPlayer2.trackCount());
    N_TimCheck1->setEnabled(true);
    N_ComBgm1->clear();
    for (int track = 1; track <= N_StrCheck1.toInt(); ++track)
        N_ComBgm1->addItem(QString::number(track));
    N_ButCDCheck1->hide();
    apply(rows::kCdChecked);
}

void TN_FrmSystem1::N_TimCheck1Timer()
{
    if (!CdMediaPresent()) {
        N_TimCheck1->setEnabled(false);
        N_MedPlayer2.close();
        N_StaBgm1->setText(QString());
        return;
    }
    const platform::Tmsf position = N_MedPlayer2.position();
    if (position.track != N_IntTrack1) {
        N_IntTrack1 = position.track;
        N_StrTrack1 = QString::number(position.track);
    }
    N_StrTrack3 = QStringLiteral("%1:%2").arg(position.minutes).arg(position.seconds, 2, 10, QLatin1Char('0'));
    N_StaBgm1->setText(QStringLiteral("<") + N_StrTrack1 + QStringLiteral(">  ") + N_StrTrack3);
}

void TN_FrmSystem1::N_ComBgm1Change()
{
    // Steps from the track playing now to the chosen one.
    const int steps = N_ComBgm1->currentIndex() + 1 - N_StrTrack1.toInt();
    platform::CdDevice& cd = openCdPlayer();
    for (int i = 0; i < steps; ++i)
        cd.next();
    for (int i = 0; i < -steps; ++i)
        cd.previous();
}
