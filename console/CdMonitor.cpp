/*
 * Passes the console's CD requests to the drive and keeps the form's track display in step with
 * it. A disc check opens the player, fills the track list and starts N_TimCheck1; each tick then
 * shows the position, or shuts the monitor down once the disc is gone. Track steps go through
 * requireOpen, which throws on a closed player before the drive is asked to move.
 */
#include "console/CdMonitor.h"

#include "console/ControlStates.h"
#include "console/TN_FrmSystem1.h"
#include "platform/core/AppError.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Timer.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

using namespace console;

namespace {

// Only marked for translation here; the lookup happens at the warning, under the same context
// name.
const char* const kCannotOpen = QT_TRANSLATE_NOOP("TN_FrmSystem1", "オーディオCDをオープンできませんでした");
const char* const kNoDisc = QT_TRANSLATE_NOOP("TN_FrmSystem1", "オーディオCDがありません");

}

CdMonitor::CdMonitor(std::unique_ptr<platform::CdDevice> device) : device_(std::move(device)) {}

bool CdMonitor::open() { return device_->open(); }

void CdMonitor::useImage(const QString& cue)
{
    device_->close();
    device_->setDrive(cue);
}
void CdMonitor::close() { device_->close(); }
bool CdMonitor::isOpen() const { return device_->isOpen(); }
bool CdMonitor::discPresent() { return device_->isOpen() && device_->mediaPresent(); }
int CdMonitor::trackCount() { return device_->trackCount(); }
void CdMonitor::play() { device_->play(); }
void CdMonitor::stop() { device_->stop(); }
platform::MediaMode CdMonitor::mode() const { return device_->mode(); }
platform::Tmsf CdMonitor::position() const { return device_->position(); }

void CdMonitor::requireOpen() const
{
    if (!device_->isOpen())
        throw platform::AppError(QCoreApplication::translate(
            "TN_FrmSystem1", "CDオーディオ装置が開かれていません。先にCDチェックをしてください。"));
}

void CdMonitor::previous()
{
    requireOpen();
    device_->previous();
}

void CdMonitor::next()
{
    requireOpen();
    device_->next();
}

// At most one loop runs: -2 skips the first and goes back twice, and 0 only checks that the player
// is open.
void CdMonitor::step(int steps)
{
    requireOpen();
    for (int i = 0; i < steps; ++i)
        device_->next();
    for (int i = 0; i < -steps; ++i)
        device_->previous();
}

bool TN_FrmSystem1::CdMediaPresent()
{
    return cdMonitor_.discPresent();
}

// More than a query: when the disc is gone it also stops the ticks, closes the player and blanks
// the display.
bool TN_FrmSystem1::discStillIn()
{
    if (CdMediaPresent())
        return true;
    N_TimCheck1->setEnabled(false);
    cdMonitor_.close();
    N_StaBgm1->setText(QString());
    return false;
}

void TN_FrmSystem1::N_ButCDCheck1Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A sheet the player refuses raises its error: the cursor comes back all the same.
    const bool opened = [this] {
        // The guard ends with the lambda, so the wait cursor is gone before a warning opens.
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        return cdMonitor_.open();
    }();
    if (!opened)
        platform::dialogs().warning(this, QCoreApplication::translate("TN_FrmSystem1", kCannotOpen));

    if (!CdMediaPresent()) {
        cdMonitor_.close();
        platform::dialogs().warning(this, QCoreApplication::translate("TN_FrmSystem1", kNoDisc));
        return;
    }
    N_StrCheck1 = QString::number(cdMonitor_.trackCount());
    N_TimCheck1->setEnabled(true);
    N_ComBgm1->clear();
    for (int track = 1; track <= N_StrCheck1.toInt(); ++track)
        N_ComBgm1->addItem(QString::number(track));
    N_ButCDCheck1->hide();
    // This row keeps the monitor as it is, so the timer started above runs on.
    apply(rows::kCdChecked);
}

void TN_FrmSystem1::N_TimCheck1Timer()
{
    if (!discStillIn())
        return;
    const platform::Tmsf position = cdMonitor_.position();
    if (position.track != N_IntTrack1) {
        N_IntTrack1 = position.track;
        N_StrTrack1 = QString::number(position.track);
    }
    // Seconds are padded to two digits: 3 minutes 7 seconds on track 2 reads "<2>  3:07".
    N_StrTrack3 = QStringLiteral("%1:%2").arg(position.minutes).arg(position.seconds, 2, 10, QLatin1Char('0'));
    N_StaBgm1->setText(QStringLiteral("<") + N_StrTrack1 + QStringLiteral(">  ") + N_StrTrack3);
}

// List indexes count from 0 and tracks from 1: index 4 with track 2 playing gives 4 + 1 - 2 = 3
// steps on. The playing track is the one the last tick recorded.
void TN_FrmSystem1::N_ComBgm1Change()
{
    // Steps from the track playing now to the chosen one.
    cdMonitor_.step(N_ComBgm1->currentIndex() + 1 - N_StrTrack1.toInt());
}
