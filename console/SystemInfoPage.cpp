/*
 * Fills the information page with facts about the computer. Captions are drawn into the picture
 * N_ImaInformation2, while the values go into labels laid over it. N_ButTab2Click paints the
 * picture black, writes most rows and leaves the heading, the system version and the final repaint
 * to ShowOsVersion. Caption and label are tied together only by the caption's height.
 */
#include "console/TN_FrmSystem1.h"

#include "platform/system/SystemInfo.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/PictureBox.h"

#include <QCoreApplication>

namespace {

// Codes without a case give the word for unknown, so the row is never blank.
QString processorText(int code)
{
    switch (code) {
    case 386: return QStringLiteral("i386");
    case 486: return QStringLiteral("i486");
    case 586: return QStringLiteral("Pentium");
    case 4000: return QStringLiteral("MIPS");
    case 21064: return QStringLiteral("Alpha");
    default: return QCoreApplication::translate("TN_FrmSystem1", "不明");
    }
}

QString platformText(int id)
{
    switch (id) {
    case 0: return QStringLiteral("Win32s");
    case 1: return QStringLiteral("Windows 95");
    case 2: return QStringLiteral("Windows NT");
    default: return QCoreApplication::translate("TN_FrmSystem1", "不明");
    }
}

}

void TN_FrmSystem1::drawInformationCaption(int y, const QString& text)
{
    platform::Surface& page = N_ImaInformation2->picture();
    // A clear brush draws the letters alone, without a box behind them. It replaces the black
    // brush, so a later fill has to set its colour again.
    page.setBrushClear();
    page.setFontPointSize(9);
    page.setFontColor(Qt::white);
    page.textOut(5, y, text);
    // The value beside the caption is named by it, for a reader.
    constexpr int kFirstCaption = 31, kCaptionPitch = 14;
    platform::Label* const values[] = {N_LabInformation1, N_LabInformation2, N_LabInformation3,
                                       N_LabInformation4, N_LabInformation5, N_LabInformation6};
    // Turns the height into a row: 73 gives (73 - 31) / 14 = 3, the fourth label. The heading at 3
    // has to be kept out by the test against 31, since -28 also divides by 14 and would give row
    // -2. The line at 129 gives row 7 and is kept out by the limit of 6. The name is the text
    // before the colon, so "OS :" becomes "OS".
    const int row = (y - kFirstCaption) / kCaptionPitch;
    if (y >= kFirstCaption && (y - kFirstCaption) % kCaptionPitch == 0 && row < 6)
        values[row]->setAccessibleName(text.section(QLatin1Char(':'), 0, 0).trimmed());
}

void TN_FrmSystem1::N_ButTab2Click()
{
    showPage(Page::Information);
    platform::Surface& page = N_ImaInformation2->picture();
    page.setBrushColor(Qt::black);
    // Larger than the picture's 396 by 150, so it covers all of it. Without the fill, captions
    // would be drawn over those of the last visit.
    page.fillRect(0, 0, 640, 480);

    // The rows are not written from top to bottom; the height passed in places each one, so their
    // order does not matter.
    drawInformationCaption(73, QCoreApplication::translate("TN_FrmSystem1", "画面解像度 :"));
    const QSize screen = platform::screenSize();
    N_LabInformation4->setText(QStringLiteral("%1 x %2").arg(screen.width()).arg(screen.height()));

    drawInformationCaption(87, QCoreApplication::translate("TN_FrmSystem1", "表示色 :"));
    N_LabInformation5->setText(QCoreApplication::translate("TN_FrmSystem1", "%1 ﾋﾞｯﾄ").arg(platform::screenDepth()));

    // The name is shown whole, however long.
    drawInformationCaption(31, QCoreApplication::translate("TN_FrmSystem1", "コンピュータ名:"));
    const QString name = platform::computerName();
    N_LabInformation1->setText(name.isEmpty() ? QCoreApplication::translate("TN_FrmSystem1", "不明")
                                              : QStringLiteral(" ") + name);

    drawInformationCaption(45, QCoreApplication::translate("TN_FrmSystem1", "プロセッサタイプ:"));
    N_LabInformation2->setText(processorText(platform::processorTypeCode()));

    // 64 bits wide: today's machines have far more than 4 GB free.
    drawInformationCaption(101, QCoreApplication::translate("TN_FrmSystem1", "物理ﾒﾓﾘ:"));
    N_LabInformation6->setText(QString::number(platform::availablePhysicalMemoryKb()) + QStringLiteral(" KB"));

    // Comes last because it ends with the update that brings the finished picture to the screen.
    ShowOsVersion();
}

void TN_FrmSystem1::ShowOsVersion()
{
    drawInformationCaption(3, QCoreApplication::translate("TN_FrmSystem1", "ｼｽﾃﾑ情報"));
    drawInformationCaption(59, QCoreApplication::translate("TN_FrmSystem1", "OS :"));
    const platform::OsVersion os = platform::osVersion();
    // Platform 2 with version 10 and 0 reads "Windows NT 10.0".
    N_LabInformation3->setText(
        QStringLiteral("%1 %2.%3").arg(platformText(os.platformId)).arg(os.major).arg(os.minor));
    drawInformationCaption(129, QCoreApplication::translate("TN_FrmSystem1", "VOROVIREVODEZは正常に動作しています_"));
    N_ImaInformation2->update();
}
