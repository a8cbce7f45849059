#include "console/TN_FrmSystem1.h"

#include "console/ControlStates.h"
#include "platform/AppError.h"
#include "platform/Dialogs.h"
#include "platform/Timer.h"
#include "platform/audio/SoundEffects.h"
#include "platform/system/SystemInfo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using platform::MediaMode;

namespace {

const QString MidiPlay = QStringLiteral("MIDIPLAY");
const QString MidiPause = QStringLiteral("MIDIPAUSE");
const QString WavePlay = QStringLiteral("WAVEPLAY");
const QString PauseCaption = QStringLiteral("一時停止(&E)");
const QString ResumeCaption = QStringLiteral("再開(&E)");

void set(Switch s, std::initializer_list<QWidget*> widgets)
{
    if (s != Switch::Keep)
        for (QWidget* w : widgets)
            w->setEnabled(s == Switch::On);
}

void set(Switch s, std::initializer_list<QAction*> actions)
{
    if (s != Switch::Keep)
        for (QAction* a : actions)
            a->setEnabled(s == Switch::On);
}

}

void TN_FrmSystem1::apply(const ControlRow& row)
{
    set(row.play, {N_SpeBgm1});
    set(row.pause, {N_SpeBgm2});
    set(row.stop, {N_SpeBgm3});
    set(row.tracks, {N_SpeBgm4, N_SpeBgm5});
    set(row.cdRadio, {N_RaBBgm1});
    set(row.midiRadio, {N_RaBBgm2});
    set(row.autoRepeat, {N_ChePlay1});
    set(row.popSource, {N_PopBgm1, N_PopBgm2});
    set(row.popPlay, {N_PopBgm3});
    set(row.popStop, {N_PopBgm4});
    set(row.popPause, {N_PopBgm5});
    set(row.popCheck, {N_PopBgm6});
    set(row.fileBox, {N_EdiBgm1, N_ButOpen1});
    set(row.trackList, {N_ComBgm1});
    if (row.monitor != Switch::Keep)
        N_TimCheck1->setEnabled(row.monitor == Switch::On);
}

bool TN_FrmSystem1::cdSourceSelected() const
{
    return N_RaBBgm1->isChecked();
}

void TN_FrmSystem1::stopMidi()
{
    N_FlgBgmPlay1 = 0;
    N_MedPlayer1.stop();
    N_MedPlayer1.close();
}

platform::CdDevice& TN_FrmSystem1::openCdPlayer()
{
    if (!N_MedPlayer2.isOpen())
        throw platform::AppError(QStringLiteral("CDオーディオ装置が開かれていません。先にCDチェックをしてください。"));
    return N_MedPlayer2;
}

void TN_FrmSystem1::watchPlayers()
{
    N_TimIdle1->setEnabled(true);
}

void TN_FrmSystem1::N_SpeBgm1Click()
{
    if (N_RaBBgm2->isChecked()) {
        N_FlgBgmPlay1 = 1;
        watchPlayers();
        N_MedPlayer1.open(N_EdiBgm1->text());
        N_MedPlayer1.play();
        N_StaBgm1->setText(MidiPlay);
        apply(rows::PlayMidi);
    }
    if (cdSourceSelected()) {
        if (!CdMediaPresent()) {
            N_TimCheck1->setEnabled(false);
            N_MedPlayer2.close();
            N_StaBgm1->setText(QString());
            platform::dialogs().warning(this, QStringLiteral("オーディオCDがありません"));
            return;
        }
        N_FlgBgmPlay2 = 1;
        watchPlayers();
        N_TimCheck1->setEnabled(true);
        N_MedPlayer2.play();
        apply(rows::PlayCd);
    }
}

void TN_FrmSystem1::N_SpeBgm2Click()
{
    if (N_StaBgm1->text() == MidiPlay && N_FlgBgmPlay1 == 1) {
        N_MedPlayer1.pause();
        N_StaBgm1->setText(MidiPause);
        N_PopBgm5->setText(ResumeCaption);
    } else if (N_FlgBgmPlay1 == 1) {
        N_MedPlayer1.play();
        N_StaBgm1->setText(MidiPlay);
        N_PopBgm5->setText(PauseCaption);
    }
}

void TN_FrmSystem1::N_SpeBgm3Click()
{
    if (!cdSourceSelected()) {
        stopMidi();
    } else {
        N_FlgBgmPlay2 = 0;
        openCdPlayer().stop();
    }
    apply(rows::Stop);
    N_PopBgm5->setText(PauseCaption);
    N_StaBgm1->setText(QString());
}

void TN_FrmSystem1::N_SpeBgm4Click()
{
    if (cdSourceSelected())
        openCdPlayer().previous();
}

void TN_FrmSystem1::N_SpeBgm5Click()
{
    if (cdSourceSelected())
        openCdPlayer().next();
}

void TN_FrmSystem1::selectSource(QRadioButton* button)
{
    if (button->isChecked())
        return;
    QRadioButton* other = button == N_RaBBgm1 ? N_RaBBgm2 : N_RaBBgm1;
    other->setChecked(false);
    button->setChecked(true);
    if (button == N_RaBBgm1)
        N_RaBBgm1Click();
    else
        N_RaBBgm2Click();
}

void TN_FrmSystem1::N_RaBBgm1Click()
{
    apply(rows::CdSource);
    if (!N_ComBgm1->isHidden())
        N_ButCDCheck1->show();
}

void TN_FrmSystem1::N_RaBBgm2Click()
{
    apply(rows::MidiSource);
    N_ButCDCheck1->hide();
}

void TN_FrmSystem1::N_PopBgm1Click()
{
    selectSource(N_RaBBgm1);
    N_RaBBgm2->setChecked(false);
}

void TN_FrmSystem1::N_PopBgm2Click()
{
    N_RaBBgm1->setChecked(false);
    selectSource(N_RaBBgm2);
}

void TN_FrmSystem1::N_ButOpen1Click()
{
    const QString file = platform::dialogs().openFile(this, QStringLiteral("開く"),
                                                      QStringLiteral("MIDIﾌｧｲﾙ（*.mid） (*.mid)"));
    if (!file.isEmpty())
        N_EdiBgm1->setText(file);
}

std::optional<TN_FrmSystem1::Command> TN_FrmSystem1::soundSettingsCommand()
{
    const Command candidates[] = {
        {QStringLiteral("pavucontrol"), {}},
        {QStringLiteral("gnome-control-center"), {QStringLiteral("sound")}},
        {QStringLiteral("systemsettings"), {QStringLiteral("kcm_pulseaudio")}},
    };
    for (const Command& c : candidates)
        if (platform::programExists(c.program))
            return c;
    return std::nullopt;
}

void TN_FrmSystem1::N_PopBgm7Click()
{
    // A failure to start is not reported.
    if (const auto command = soundSettingsCommand())
        platform::startProgram(command->program, command->arguments);
}

void TN_FrmSystem1::AppIdle()
{
    const bool midiEnded = N_MedPlayer1.mode() == MediaMode::Stopped && N_FlgBgmPlay1 == 1;
    const bool cdEnded = N_MedPlayer2.mode() == MediaMode::Stopped && N_FlgBgmPlay2 == 1;
    if (N_ChePlay1->isChecked()) {
        if (midiEnded)
            N_MedPlayer1.play();
        if (cdEnded)
            N_MedPlayer2.play();
    } else if (midiEnded || cdEnded) {
        if (!cdSourceSelected()) {
            stopMidi();
        } else {
            N_FlgBgmPlay2 = 0;
            N_MedPlayer2.stop();
        }
        apply(rows::EndOfPlay);
        N_StaBgm1->setText(QString());
    }
    // With no music on there is nothing to watch until the next piece starts.
    if (N_FlgBgmPlay1 == 0 && N_FlgBgmPlay2 == 0)
        N_TimIdle1->setEnabled(false);
}

void TN_FrmSystem1::WMDropFiles(const QStringList& files)
{
    if (files.isEmpty())
        return;
    const QString file = files.first();
    const QString extension = file.right(4).toUpper();

    if (N_FlgBgmPlay1 == 1)
        stopMidi();
    if (N_FlgBgmPlay2 == 1) {
        N_FlgBgmPlay2 = 0;
        N_MedPlayer2.stop();
    }
    N_RaBBgm1->setChecked(false);
    N_RaBBgm2->setChecked(false);
    apply(rows::Drop);
    N_StaBgm1->setText(QString());

    if (extension == QLatin1String(".MID")) {
        N_EdiBgm1->setText(file);
        N_FlgBgmPlay1 = 1;
        watchPlayers();
        N_MedPlayer1.open(N_EdiBgm1->text());
        N_MedPlayer1.play();
        N_StaBgm1->setText(MidiPlay);
        selectSource(N_RaBBgm2);
        apply(rows::DropMidi);
        N_ChePlay1->setChecked(true);
    }
    if (extension == QLatin1String(".WAV")) {
        N_ChePlay1->setChecked(false);
        N_StaBgm1->setText(WavePlay);
        N_StaBgm1->repaint();
        // Blocks until the sound is over, as a dropped sound always has.
        platform::soundEffects().playSync(file);
        N_StaBgm1->setText(QString());
    }
}

void TN_FrmSystem1::PlayBgmFile(const QString& path)
{
    watchPlayers();
    N_EdiBgm1->setText(path);
    N_MedPlayer1.open(N_EdiBgm1->text());
    N_MedPlayer1.play();
    N_RaBBgm1->setChecked(false);
    N_StaBgm1->setText(MidiPlay);
    apply(rows::PlayFile);
}
