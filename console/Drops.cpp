#include "console/TN_FrmSystem1.h"

#include "console/ControlStates.h"
#include "console/PlayerTexts.h"
#include "platform/audio/CueSheet.h"
#include "platform/audio/SoundEffects.h"
#include "platform/audio/WaveFile.h"
#include "platform/core/RegularFile.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace console;

void TN_FrmSystem1::WMDropFiles(const QStringList& files)
{
    if (files.isEmpty())
        return;
    const QString file = files.first();
    const QString extension = file.right(4).toUpper();
    // A FIFO or a device dropped as music, a sound too long to hold or a disc
    // image that is not what it says is refused before anything stops.
    if (extension == QLatin1String(".MID") || extension == QLatin1String(".WAV") || extension == QLatin1String(".CUE"))
        platform::refuseNonRegularFile(file);
    if (extension == QLatin1String(".WAV"))
        platform::refuseUnplayableWave(file);
    if (extension == QLatin1String(".CUE"))
        platform::refuseBadDiscImage(file);

    if (N_FlgBgmPlay1 == 1)
        stopSource(Source::Midi);
    if (N_FlgBgmPlay2 == 1)
        stopSource(Source::Cd);
    N_RaBBgm1->setChecked(false);
    N_RaBBgm2->setChecked(false);
    apply(rows::kDrop);
    N_StaBgm1->setText(QString());

    if (extension == QLatin1String(".MID")) {
        N_EdiBgm1->setText(file);
        N_FlgBgmPlay1 = 1;
        startMidi();
        selectSource(N_RaBBgm2);
        apply(rows::kDropMidi);
        N_ChePlay1->setChecked(true);
    }
    // A cue sheet is a disc: it plays as one from the drive would.
    if (extension == QLatin1String(".CUE")) {
        useDiscImage(file);
        if (CdMediaPresent())
            N_SpeBgm1Click();
    }
    if (extension == QLatin1String(".WAV")) {
        N_ChePlay1->setChecked(false);
        N_StaBgm1->setText(playerText::kWavePlay);
        N_StaBgm1->repaint();
        // Blocks until the sound is over, as a dropped sound always has.
        platform::soundEffects().playSync(file);
        N_StaBgm1->setText(QString());
    }
}
