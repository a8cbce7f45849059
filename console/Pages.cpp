/*
 * Switches the window between its title, information, music and environment pages. The buttons at
 * the bottom lead to showPage, which shows the controls of one page and hides those of the others;
 * methods that fill a page do so after the switch.
 */
#include "console/TN_FrmSystem1.h"

#include "platform/system/SystemInfo.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/PictureBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

void TN_FrmSystem1::showPage(Page page)
{
    // N_ButCDCheck1 is not in the table because its visibility depends on the source as well as on
    // the page.
    const struct {
        std::vector<QWidget*> controls;
        Page shownOn;
    } table[] = {
        {{N_ImaInformation1}, Page::Title},
        {{N_ImaInformation2, N_LabInformation1, N_LabInformation2, N_LabInformation3, N_LabInformation4,
          N_LabInformation5, N_LabInformation6},
         Page::Information},
        {{N_RaGBgm1, N_RaBBgm1, N_RaBBgm2, N_GroBgm1, N_ChePlay1, N_ChePlay2, N_ChePlay3, N_ComBgm1, N_EdiBgm1,
          N_ButOpen1, N_StaBgm1, N_SpeBgm1, N_SpeBgm2, N_SpeBgm3, N_SpeBgm4, N_SpeBgm5},
         Page::Music},
        {{N_LisSystem1}, Page::Environment},
    };
    // paintEvent reads page_ to decide on the music page's headings, so it is set before the
    // update below asks for a repaint.
    page_ = page;
    for (const auto& row : table)
        for (QWidget* control : row.controls)
            control->setVisible(row.shownOn == page);
    // The CD check button lies over the transport buttons; only the music page
    // with the CD source brings it back, otherwise the music page leaves it as it was.
    if (page != Page::Music)
        N_ButCDCheck1->hide();
    else if (N_RaBBgm1->isChecked())
        N_ButCDCheck1->show();
    update();
}

void TN_FrmSystem1::N_ButTab1Click()
{
    close();
}

void TN_FrmSystem1::N_ButTab3Click()
{
    showPage(Page::Music);
}

void TN_FrmSystem1::N_ButTab4Click()
{
    showPage(Page::Environment);
    // The page can be opened again and again; without clearing, each visit would add the whole
    // list once more.
    N_LisSystem1->clear();
    N_LisSystem1->addItems(platform::environmentBlock());
}
