#include "console/TN_FrmSystem1.h"

#include "platform/core/AppError.h"
#include "platform/core/Guard.h"
#include "platform/widgets/Centring.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/PictureBox.h"
#include "platform/widgets/Timer.h"
#include "platform/core/DefaultData.h"
#include "platform/core/WorkingDirectory.h"
#include "rules/ResourceFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

TN_FrmSystem1* N_FrmSystem1 = nullptr;

namespace {

const QString kCaption = QStringLiteral("DodezezirevozU Ver 0.8");
constexpr int kCdPollMs = 50;

// Local files of a drop, in the order they were dropped.
QStringList droppedFiles(const QMimeData* data)
{
    QStringList files;
    if (data)
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                files << url.toLocalFile();
    return files;
}

}

TN_FrmSystem1::TN_FrmSystem1(std::unique_ptr<platform::CdDevice> cdDrive) : cdMonitor_(std::move(cdDrive))
{
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/res/") + files::kIcon));
    QFont font = this->font();
    font.setPointSize(9);
    setFont(font);
    buildControls();
    buildPopupMenu();
    N_TimCheck1 = new platform::Timer(1000, false, [this] { N_TimCheck1Timer(); }, this);
    platform::guard([this] { loadTitlePicture(); });
}

// Each player closes its device as it goes.
TN_FrmSystem1::~TN_FrmSystem1() = default;

// The working directory, not the program's folder, holds the game's files. At
// the root this gives "//", which still opens every file.
QString TN_FrmSystem1::startDirectory() { return platform::workingDirectory() + QLatin1Char('/'); }

void TN_FrmSystem1::FormCreate()
{
    setAcceptDrops(true);
    N_FlgBgmPlay1 = 0;
    N_StrPath1 = startDirectory();
    setFixedSize(412, 230);
    placeControls();
    // The MIDI player reports the end of a piece; the CD player is watched from
    // the first disc played on.
    N_MedPlayer1.setOnEnd([this] { AppIdle(); });
    N_TimIdle1 = new platform::Timer(kCdPollMs, false, [this] { AppIdle(); }, this);
}

void TN_FrmSystem1::loadTitlePicture()
{
    const QString name = platform::programPicturePath(files::kConsoleTitle);
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::AppError(
            QCoreApplication::translate("TN_FrmSystem1", "タイトル画像 %1 が見つかりません。").arg(name));
    N_ImaInformation1->picture().loadJpeg(file.readAll(), name);
    N_ImaInformation1->update();
}

void TN_FrmSystem1::contextMenuEvent(QContextMenuEvent* e)
{
    N_PopupMenu1->popup(e->globalPos());
}

void TN_FrmSystem1::dragEnterEvent(QDragEnterEvent* e)
{
    if (!droppedFiles(e->mimeData()).isEmpty())
        e->acceptProposedAction();
}

void TN_FrmSystem1::dropEvent(QDropEvent* e)
{
    const QStringList files = droppedFiles(e->mimeData());
    if (files.isEmpty())
        return;
    e->acceptProposedAction();
    platform::guard([this, files] { WMDropFiles(files); });
}

void TN_FrmSystem1::paintEvent(QPaintEvent*)
{
    // The music page's headings sit on the window itself, above the track list and the file box.
    if (page_ != Page::Music)
        return;
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setFont(font());
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;
    painter.drawText(QRect(216, 4, 180, 14), flags, QCoreApplication::translate("TN_FrmSystem1", "再生するトラック"));
    painter.drawText(QRect(216, 43, 180, 14), flags,
                     QCoreApplication::translate("TN_FrmSystem1", "MIDIファイルの場所"));
}

void TN_FrmSystem1::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (centred_)
        return;
    centred_ = true;
    platform::keepCentred(this, near_);
}
