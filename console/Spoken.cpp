/*
 * Builds the sentences a screen reader speaks, by reading the console's widgets and not the
 * players or the system. Each function must therefore run after the method that fills its page or
 * changes the status display.
 */
#include "console/Spoken.h"

#include "console/PlayerTexts.h"
#include "console/TN_FrmSystem1.h"
#include "platform/widgets/Label.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QStringList>

namespace console {

// Each value with the caption drawn beside it, top to bottom.
QString informationWords(const TN_FrmSystem1& c)
{
    // The accessible name is the caption that drawInformationCaption stored, so a label with OS
    // and Windows NT 10.0 gives "OS Windows NT 10.0". Trimming drops the space put before the
    // computer name.
    QStringList facts;
    for (const platform::Label* value : {c.N_LabInformation1, c.N_LabInformation2, c.N_LabInformation3, c.N_LabInformation4,
                                c.N_LabInformation5, c.N_LabInformation6})
        facts << value->accessibleName() + QLatin1Char(' ') + value->text().trimmed();
    return facts.join(QCoreApplication::translate("Spoken", "、"));
}

QString environmentWords(const TN_FrmSystem1& c)
{
    return QCoreApplication::translate("Spoken", "環境変数 %1件").arg(c.N_LisSystem1->count());
}

QString playerWords(const TN_FrmSystem1& c)
{
    // Text without a phrase of its own, such as WAVEPLAY, is returned as it stands.
    const QString shown = c.N_StaBgm1->text();
    if (shown == playerText::kMidiPlay)
        return QCoreApplication::translate("Spoken", "MIDI再生中");
    if (shown == playerText::kMidiPause)
        return QCoreApplication::translate("Spoken", "MIDI一時停止中");
    if (shown.isEmpty())
        return QCoreApplication::translate("Spoken", "停止中");
    return shown;
}

} // namespace console
