/*
 * Carries out one ControlRow on the form: each field drives one control or a group that changes
 * together. Keep leaves the present state alone, so the result of a row can depend on the rows
 * applied before it.
 */
#include "console/ControlStates.h"

#include "console/TN_FrmSystem1.h"
#include "platform/widgets/Timer.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace console;

namespace {

void set(Switch s, std::initializer_list<QWidget*> widgets)
{
    if (s != Switch::Keep)
        for (QWidget* w : widgets)
            w->setEnabled(s == Switch::On);
}

// QAction is not a QWidget, so actions need their own overload with the same rule.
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
    // The monitor is a timer, not a control: kPlayCd starts it, kDrop stops it, and kStop leaves
    // it as it was.
    if (row.monitor != Switch::Keep)
        N_TimCheck1->setEnabled(row.monitor == Switch::On);
}
