/*
 * Changes the music source and picks the files and the disc image that it plays. The radio
 * buttons, the menu and a chosen or dropped cue sheet all go through selectSource, which keeps
 * just one button checked and runs that source's click method.
 */
#include "console/TN_FrmSystem1.h"

#include "console/ControlStates.h"
#include "platform/audio/CueSheet.h"
#include "platform/system/SystemInfo.h"
#include "platform/widgets/Dialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace console;

void TN_FrmSystem1::selectSource(QRadioButton* button)
{
    // A source that is already selected is left alone, so its control states are not applied again
    // in the middle of playing.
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
    // The source can change while another page is shown. The track box belongs to the music page,
    // so its hidden state tells whether that page is open; if not, showPage brings the CD check
    // button when it is.
    apply(rows::kCdSource);
    if (!N_ComBgm1->isHidden())
        N_ButCDCheck1->show();
}

void TN_FrmSystem1::N_RaBBgm2Click()
{
    apply(rows::kMidiSource);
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
    // Cancelling gives an empty name, and box and source then stay as they are.
    const QString file = platform::dialogs().openFile(
        this, QCoreApplication::translate("TN_FrmSystem1", "開く"),
        QCoreApplication::translate("TN_FrmSystem1",
                                    "MIDIﾌｧｲﾙ（*.mid）|*.mid|CDイメージのキューシート（*.cue）|*.cue"));
    if (file.isEmpty())
        return;
    // Most computers have no drive: a disc image is the CD they have. One that
    // is not what it says is refused before the source changes.
    if (file.endsWith(QLatin1String(".cue"), Qt::CaseInsensitive)) {
        platform::refuseBadDiscImage(file);
        useDiscImage(file);
    }
    else
        N_EdiBgm1->setText(file);
}

void TN_FrmSystem1::useDiscImage(const QString& cue)
{
    // The image is set before the source changes, so the check that follows already finds it. If
    // CD was selected before, selectSource does nothing, but the check still runs for the new
    // image.
    cdMonitor_.useImage(cue);
    selectSource(N_RaBBgm1);
    N_ButCDCheck1Click();
}

// The first program found wins. With only gnome-control-center installed, the result is that
// program with the argument sound; with none of the three, it is nullopt and the menu item does
// nothing.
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
