/*
 * Builds a parentless dialog window of fixed size, with one picture box covering it that the
 * window owns as its parent.
 */
#include "presentation/TN_FrmDebug1.h"

TN_FrmDebug1* N_FrmDebug1 = nullptr;

TN_FrmDebug1::TN_FrmDebug1()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("DebugMode"));
    setFixedSize(199, 432);
    N_ImaDebug1 = new platform::PictureBox(this);
    N_ImaDebug1->place(0, 0, 199, 432);
}
