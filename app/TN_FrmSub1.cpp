/*
 * Builds a frameless title window that deletes itself when closed; its destruction also clears the
 * global pointer, so test N_FrmSub1 again after any event processing.
 */
#include "app/TN_FrmSub1.h"

#include "platform/widgets/Centring.h"
#include "platform/core/DefaultData.h"
#include "rules/ResourceFiles.h"

#include <QFile>
#include <QKeyEvent>

TN_FrmSub1* N_FrmSub1 = nullptr;

TN_FrmSub1::TN_FrmSub1()
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // Closing frees the window; start-up forgets it then.
    setAttribute(Qt::WA_DeleteOnClose);
    connect(this, &QObject::destroyed, [] { N_FrmSub1 = nullptr; });
    Image1 = new platform::PictureBox(this);
}

void TN_FrmSub1::FormCreate()
{
    setFixedSize(412, 230);
    Image1->place(0, 0, 412, 230);
    // Without a readable title file the load is skipped and the window still gets its size and
    // place.
    QFile title(platform::programPicturePath(files::kSplash));
    if (title.open(QIODevice::ReadOnly))
        Image1->picture().loadJpeg(title.readAll(), title.fileName());
    platform::keepCentred(this);
}

void TN_FrmSub1::keyPressEvent(QKeyEvent* e) { e->accept(); }
