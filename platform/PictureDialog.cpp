#include "platform/PictureDialog.h"

#include "platform/BackgroundDecode.h"
#include "platform/FramePreview.h"
#include "platform/PictureDecoders.h"
#include "platform/PieceHint.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace platform {
namespace {

// Moving the frame with a held key or a drag reads the file once, when it stops.
constexpr int kRestMs = 150;
// A button beside the frame: never the dialog's default, so Return still opens.
QPushButton* frameButton(QWidget* parent, const QString& caption, const QString& name)
{
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setAccessibleName(name);
    return b;
}

} // namespace

PictureDialog::PictureDialog(QWidget* parent, const QString& filter, QSize frame) : QFileDialog(parent), side_(frame.width())
{
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setWindowTitle(QCoreApplication::translate("PictureDialog", "開く"));

    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        captions_ << parts[i];
        patterns_ << parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }

    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    preview_ = new FramePreview(panel, kFramePreviewSize, side_);
    largest_ = frameButton(panel, QCoreApplication::translate("PictureDialog", "中央で最大(&W)"),
                           QCoreApplication::translate("PictureDialog", "中央で最大"));
    topLeft_ = frameButton(panel, QCoreApplication::translate("PictureDialog", "左上に戻す(&R)"),
                           QCoreApplication::translate("PictureDialog", "左上に戻す"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(largest_);
    buttons->addWidget(topLeft_);
    facts_ = new QLabel(panel);
    facts_->setWordWrap(true);
    facts_->setFixedWidth(kFramePreviewSize.width());
    hint_ = new QLabel(panel);
    hint_->setWordWrap(true);
    hint_->setFixedWidth(kFramePreviewSize.width());
    hint_->setText(pieceHintText());
    hint_->hide();
    column->addWidget(preview_);
    column->addLayout(buttons);
    column->addWidget(facts_);
    column->addWidget(hint_);
    column->addStretch();
    connect(largest_, &QPushButton::clicked, this,
            [this] { preview_->setFrame(framing::largestCentred(preview_->pictureSize())); });
    connect(topLeft_, &QPushButton::clicked, this,
            [this] { preview_->setFrame(framing::defaultFrame(preview_->pictureSize(), side_)); });
    connect(preview_, &FramePreview::frameChanged, this, &PictureDialog::showFrameFacts);
    weighLater_ = new QTimer(this);
    weighLater_->setObjectName(QStringLiteral("weighPiecesLater"));
    weighLater_->setSingleShot(true);
    weighLater_->setInterval(kRestMs);
    connect(weighLater_, &QTimer::timeout, this, &PictureDialog::weighPieces);
    previewDecode_ = new BackgroundDecode(this);
    pieceDecode_ = new BackgroundDecode(this);
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(panel, 1, grid->columnCount(), 1, 1);

    connect(this, &QFileDialog::currentChanged, this, &PictureDialog::showPreview);
    // A name typed, or completed while typing, selects a file without making it current.
    // Qt weighs Open on the same change first; a file its filter hides is
    // opened all the same.
    if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        connect(name, &QLineEdit::textChanged, this, [this](const QString& text) {
            showPreview(directory().absoluteFilePath(text));
            openTypedFile();
        });
    // Qt sets its own reading of the caption whenever a filter is chosen, in
    // the list (even the same one again) or by selectNameFilter: ours follows.
    connect(this, &QFileDialog::filterSelected, this, &PictureDialog::useFilter);
    if (auto* types = findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
        connect(types, &QComboBox::currentTextChanged, this, &PictureDialog::useFilter, Qt::QueuedConnection);
    if (auto* model = findChild<QFileSystemModel*>()) {
        // Files come into the list as it is read and as the filter is sorted in.
        connect(model, &QFileSystemModel::rowsInserted, this, &PictureDialog::reconsiderOpen);
        connect(model, &QFileSystemModel::layoutChanged, this, &PictureDialog::reconsiderOpen);
    }
    setNameFilters(captions_);
    if (!captions_.isEmpty()) {
        selectNameFilter(captions_.first());
        useFilter(captions_.first());
    }
    showPreview({});
    // Edit mode may be entered at 640×480: the dialog keeps within the screen.
    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        resize(sizeHint().expandedTo(QSize(760, 520)).boundedTo(screen->availableGeometry().size()));
}

framing::Frame PictureDialog::frame() const { return preview_->hasPicture() ? preview_->frame() : framing::Frame{{}, side_}; }

// Qt reads a filter's patterns from the caption's last parentheses, split at
// blanks; "JPEG(*.jpg;*.jpeg)" would match nothing. The file list follows the
// patterns written beside the caption instead.
void PictureDialog::useFilter(const QString& caption)
{
    const qsizetype index = captions_.indexOf(caption);
    if (auto* model = findChild<QFileSystemModel*>(); model && index >= 0)
        model->setNameFilters(patterns_[index]);
    reconsiderOpen();
}

// Qt weighs the Open button only as the name changes: a name typed before the
// list was read would leave it disabled and Return would do nothing. The slot
// is the dialog's own, called by name.
void PictureDialog::reconsiderOpen()
{
    QMetaObject::invokeMethod(this, "_q_updateOkButton");
    openTypedFile();
}

// Qt reads a typed name only in the list its filter leaves, so a file the
// filter hides, or one in a folder not yet read, leaves Open off although
// Return opens it. A name of a file opens, as in any desktop's dialog.
void PictureDialog::openTypedFile()
{
    const auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const auto* box = findChild<QDialogButtonBox*>();
    QPushButton* open = box ? box->button(QDialogButtonBox::Open) : nullptr;
    if (name && open && !open->isEnabled() && !name->text().isEmpty()
        && QFileInfo(directory(), name->text()).isFile())
        open->setEnabled(true);
}

void PictureDialog::showPreview(const QString& path)
{
    previewDecode_->cancel();
    preview_->clear();
    facts_->clear();
    path_ = path;
    // A name half typed is no error; a pipe or a device is, and says so.
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists() || file.isDir())
        return showFrameFacts();
    facts_->setText(loadingText());
    previewDecode_->start([decode = pictureDecoders().preview,
                           path](std::stop_token stop) { return decode(path, kFramePreviewSize, stop); },
                          [this](const PicturePreview& picture) { preview_->setPicture(picture); },
                          [this](const QString& message) {
                              facts_->setText(
                                  QCoreApplication::translate("PictureDialog", "表示できません\n%1").arg(message));
                          });
}

void PictureDialog::showFrameFacts()
{
    const bool framed = preview_->hasPicture() && !framing::tooSmallToFrame(preview_->pictureSize(), side_);
    largest_->setEnabled(framed);
    topLeft_->setEnabled(framed);
    weighLater_->stop();
    pieceDecode_->cancel();
    // A picture too small to frame covers only a corner: the rest is not known here.
    if (!framed)
        hint_->hide();
    else if (preview_->holdsFrameDetail())
        hint_->setVisible(pieceLikeness(preview_->stagePicture()).tooAlike());
    else
        weighLater_->start();
    if (!preview_->hasPicture())
        return;
    const QSize size = preview_->pictureSize();
    const framing::Frame f = preview_->frame();
    QString use;
    if (size.width() <= side_ && size.height() <= side_)
        use = QCoreApplication::translate("PictureDialog", "全体が使われます");
    else if (!framed)
        use = QCoreApplication::translate("PictureDialog", "左上の %1×%1 が縮小せずに使われます").arg(side_);
    else if (f == framing::defaultFrame(size, side_))
        use = QCoreApplication::translate("PictureDialog", "枠の中（左上の %1×%1）が使われます").arg(side_);
    else if (f.side == side_)
        use = QCoreApplication::translate("PictureDialog", "枠の中（%1, %2 から %3×%3）が使われます")
                  .arg(f.origin.x())
                  .arg(f.origin.y())
                  .arg(side_);
    else
        use = QCoreApplication::translate("PictureDialog", "枠の中（%1, %2 から %3×%3）が %4×%4 に縮小されて使われます")
                  .arg(f.origin.x())
                  .arg(f.origin.y())
                  .arg(f.side)
                  .arg(side_);
    facts_->setText(QCoreApplication::translate("PictureDialog", "%1 × %2 ドット\n%3")
                        .arg(size.width())
                        .arg(size.height())
                        .arg(use));
}

// The pieces of the frame as the write will read them.
void PictureDialog::weighPieces()
{
    pieceDecode_->start(
        [decode = pictureDecoders().stagePicture, path = path_, frame = preview_->frame(), side = side_](std::stop_token stop) {
            return pieceLikeness(decode(path, frame, side, stop)).tooAlike();
        },
        [this](bool tooAlike) { hint_->setVisible(tooAlike); },
        // The write will say what is wrong with the file; a hint has nothing to add.
        [this](const QString&) { hint_->hide(); });
}

} // namespace platform
