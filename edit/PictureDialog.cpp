#include "edit/PictureDialog.h"

#include "edit/FramePreview.h"
#include "edit/PickerPlaces.h"
#include "edit/PieceHint.h"
#include "platform/accessibility/Announcements.h"
#include "platform/pictures/BackgroundDecode.h"
#include "platform/pictures/PictureDecoders.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QCompleter>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <iterator>

namespace edit {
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

// The type column in the player's words: Qt's own says "Folder" in Japanese too.
class TypeNames : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override
    {
        if (info.isDir())
            return QCoreApplication::translate("PictureDialog", "フォルダ");
        const QString suffix = info.suffix().toUpper();
        return suffix.isEmpty() ? QCoreApplication::translate("PictureDialog", "ファイル")
                                : QCoreApplication::translate("PictureDialog", "%1 ファイル").arg(suffix);
    }
};

// Completes a name in the dialog's folder, a path from there, or a whole
// path, and writes it back in the form it was typed.
class NameCompleter : public QCompleter {
public:
    NameCompleter(QFileSystemModel* files, const QDir& directory, QObject* parent)
        : QCompleter(files, parent), files_(files), directory_(directory)
    {
    }

    QStringList splitPath(const QString& path) const override
    {
        const QString full = QDir::isAbsolutePath(path) ? path : directory_.path() + QLatin1Char('/') + path;
        // A path ending in "/" completes the folder's entries: its empty last part matches them all.
        const QStringList pieces = full.split(QLatin1Char('/'));
        QStringList parts{QStringLiteral("/")};
        for (qsizetype i = 0; i < pieces.size(); ++i)
            if (!pieces[i].isEmpty() || i + 1 == pieces.size())
                parts << pieces[i];
        return parts;
    }

    QString pathFromIndex(const QModelIndex& index) const override
    {
        const QString path = files_->filePath(index);
        if (QDir::isAbsolutePath(completionPrefix()))
            return path;
        const QString inFolder = directory_.path() == QLatin1String("/") ? directory_.path() : directory_.path() + '/';
        return path.startsWith(inFolder) ? path.mid(inFolder.size()) : path;
    }

private:
    QFileSystemModel* const files_;
    const QDir& directory_;
};

// A name typed in full needs no list of completions, which would hold the
// keys, the dialog's Alt keys among them, until it closed. Return with the
// list open and nothing in it picked is the dialog's Return, not only the
// list's close.
class NameBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        const QCompleter* c = completer();
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && c && c->popup()->isVisible()
            && !c->popup()->currentIndex().isValid()) {
            c->popup()->hide();
            QKeyEvent again(QEvent::KeyPress, e->key(), e->modifiers());
            QCoreApplication::sendEvent(window(), &again);
            return;
        }
        QLineEdit::keyPressEvent(e);
        if (c && c->popup()->isVisible() && c->completionCount() == 1
            && c->completionModel()->index(0, 0).data().toString() == text().section(QLatin1Char('/'), -1))
            c->popup()->hide();
    }
};

NamedEntry entryOf(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    NamedEntry entry{NamedEntry::Kind::Nothing, info.fileName(), info.isReadable()};
    if (info.isDir())
        entry.kind = NamedEntry::Kind::Folder;
    else if (info.isFile())
        entry.kind = NamedEntry::Kind::File;
    else if (info.exists())
        entry.kind = NamedEntry::Kind::Other;
    return entry;
}

} // namespace

bool canOpen(const NamedEntry& entry, const QStringList& accepted)
{
    return entry.kind == NamedEntry::Kind::File && entry.readable && QDir::match(accepted, entry.name);
}

PictureDialog::PictureDialog(QWidget* parent, const QString& filter, QSize frame, const QString& boxNames)
    : QDialog(parent), side_(frame.width())
{
    setWindowTitle(QCoreApplication::translate("PictureDialog", "開く"));
    QStringList captions;
    for (const platform::FileFilter& f : platform::fileFilters(filter)) {
        captions << f.caption;
        patterns_ << f.patterns;
        accepted_ << f.patterns;
    }

    files_ = new QFileSystemModel(this);
    // The widgets' icons, as the desktop draws folders and files; the model
    // may ask for them until the program ends.
    static QFileIconProvider* const icons = new TypeNames;
    files_->setIconProvider(icons);
    files_->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    // Files of other types are left out of the list, not shown greyed.
    files_->setNameFilterDisables(false);

    auto* addressLabel = new QLabel(QCoreApplication::translate("PictureDialog", "アドレス:"), this);
    address_ = new QLineEdit(this);
    address_->setReadOnly(true);
    addressLabel->setBuddy(address_);
    up_ = new QToolButton(this);
    up_->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    up_->setToolTip(QCoreApplication::translate("PictureDialog", "上のフォルダへ (Alt+↑)"));
    up_->setAccessibleName(QCoreApplication::translate("PictureDialog", "上のフォルダへ"));
    up_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Up));

    list_ = new QTreeView(this);
    list_->setModel(files_);
    list_->setRootIsDecorated(false);
    list_->setItemsExpandable(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSortingEnabled(true);
    list_->sortByColumn(0, Qt::AscendingOrder);
    // Every column as wide as it needs; a narrow screen scrolls the list sideways.
    list_->header()->setStretchLastSection(false);
    list_->header()->resizeSection(0, 200);
    for (int column = 1; column < 4; ++column)
        list_->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);

    places_ = new QListWidget(this);
    places_->setAccessibleName(QCoreApplication::translate("PictureDialog", "場所"));
    for (const Place& place : pickerPlaces()) {
        auto* item = new QListWidgetItem(style()->standardIcon(QStyle::SP_DirIcon), place.name, places_);
        item->setData(Qt::UserRole, place.path);
        item->setToolTip(QDir::toNativeSeparators(place.path));
    }
    places_->setMaximumWidth(120);
    list_->setAccessibleName(QCoreApplication::translate("PictureDialog", "ファイルの一覧"));

    auto* nameLabel = new QLabel(QCoreApplication::translate("PictureDialog", "ファイル名(&N):"), this);
    name_ = new NameBox(this);
    name_->setCompleter(new NameCompleter(files_, directory_, this));
    nameLabel->setBuddy(name_);
    auto* typeLabel = new QLabel(QCoreApplication::translate("PictureDialog", "ファイルの種類:"), this);
    types_ = new QComboBox(this);
    types_->addItems(captions);
    typeLabel->setBuddy(types_);
    open_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogOpenButton), QCoreApplication::translate("PictureDialog", "開く(&O)"), this);
    open_->setDefault(true);
    cancel_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QCoreApplication::translate("PictureDialog", "キャンセル"), this);

    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    preview_ = new FramePreview(panel, kFramePreviewSize, side_);
    largest_ = frameButton(panel, QCoreApplication::translate("PictureDialog", "中央で最大(&W)"), QCoreApplication::translate("PictureDialog", "中央で最大"));
    topLeft_ = frameButton(panel, QCoreApplication::translate("PictureDialog", "左上に戻す(&R)"), QCoreApplication::translate("PictureDialog", "左上に戻す"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(largest_);
    buttons->addWidget(topLeft_);
    facts_ = new QLabel(panel);
    facts_->setWordWrap(true);
    facts_->setTextFormat(Qt::PlainText); // a refusal names the file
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

    auto* grid = new QGridLayout(this);
    grid->addWidget(addressLabel, 0, 0);
    grid->addWidget(address_, 0, 1);
    grid->addWidget(up_, 0, 2, Qt::AlignLeft);
    auto* lists = new QHBoxLayout;
    lists->addWidget(places_);
    lists->addWidget(list_, 1);
    grid->addLayout(lists, 1, 0, 1, 3);
    grid->addWidget(nameLabel, 2, 0);
    grid->addWidget(name_, 2, 1);
    grid->addWidget(open_, 2, 2);
    grid->addWidget(typeLabel, 3, 0);
    grid->addWidget(types_, 3, 1);
    grid->addWidget(cancel_, 3, 2);
    grid->addWidget(panel, 1, 3, 3, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    QWidget* const order[] = {name_, list_, types_, open_, cancel_, preview_, largest_, topLeft_, places_};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(up_, &QToolButton::clicked, this, [this] {
        QDir parent = directory_;
        if (parent.cdUp())
            setDirectory(parent.path());
    });
    // An entry the player moves to is named in the box; one the box names is only marked.
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current.isValid() && !followingName_)
            name_->setText(files_->fileName(current));
    });
    // Qt's completer goes on by itself only for a folder's path typed in
    // full; a name begun in a folder typed before it waits for that folder.
    // A name typed in full meanwhile needs nothing more.
    connect(files_, &QFileSystemModel::directoryLoaded, this, [this](const QString& folder) {
        QCompleter* completer = name_->completer();
        const QString path = named();
        if (name_->hasFocus() && !completer->popup()->isVisible() && path.startsWith(folder + QLatin1Char('/'))
            && !QFileInfo::exists(path))
            completer->complete();
    });
    connect(list_, &QTreeView::doubleClicked, this, &PictureDialog::entryChosen);
    connect(places_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { setDirectory(item->data(Qt::UserRole).toString()); });
    connect(places_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { setDirectory(item->data(Qt::UserRole).toString()); });
    connect(name_, &QLineEdit::textChanged, this, &PictureDialog::nameChanged);
    connect(types_, &QComboBox::currentIndexChanged, this, &PictureDialog::useFilter);
    connect(open_, &QPushButton::clicked, this, &PictureDialog::go);
    connect(cancel_, &QPushButton::clicked, this, &PictureDialog::reject);
    connect(largest_, &QPushButton::clicked, this, [this] {
        preview_->setFrame(framing::largestCentred(preview_->pictureSize()));
        sayFacts();
    });
    connect(topLeft_, &QPushButton::clicked, this, [this] {
        preview_->setFrame(framing::defaultFrame(preview_->pictureSize(), side_));
        sayFacts();
    });
    connect(preview_, &FramePreview::frameChanged, this, &PictureDialog::showFrameFacts);
    weighLater_ = new QTimer(this);
    weighLater_->setObjectName(QStringLiteral("weighPiecesLater"));
    weighLater_->setSingleShot(true);
    weighLater_->setInterval(kRestMs);
    connect(weighLater_, &QTimer::timeout, this, &PictureDialog::weighPieces);
    previewDecode_ = new platform::BackgroundDecode(this);
    pieceDecode_ = new platform::BackgroundDecode(this);

    const int filterShown = pickerMemory().lastFilter < types_->count() ? pickerMemory().lastFilter : 0;
    types_->setCurrentIndex(filterShown);
    useFilter(filterShown);
    setDirectory(firstFolder(boxNames, pickerMemory().lastFolder, picturesFolder(), QDir::homePath()));
    name_->setFocus();
    resize(sizeHint().expandedTo(QSize(760, 520)));
}

// Edit mode may be entered at 640×480: the dialog, its window frame
// included, keeps within the screen it opens on.
void PictureDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    QScreen* shownOn = parentWidget() ? parentWidget()->screen() : screen();
    if (!shownOn)
        return;
    const QRect room = shownOn->availableGeometry();
    // Before the window manager has framed it the frame is not known: allow for a title bar.
    const QMargins frame = frameGeometry() == geometry() ? QMargins(4, 30, 4, 4)
                                                         : QMargins(geometry().left() - frameGeometry().left(),
                                                                    geometry().top() - frameGeometry().top(),
                                                                    frameGeometry().right() - geometry().right(),
                                                                    frameGeometry().bottom() - geometry().bottom());
    const QSize fits = size().boundedTo(room.size().shrunkBy(frame)).expandedTo(minimumSizeHint());
    resize(fits);
    const QSize outer = fits.grownBy(frame);
    move(room.left() + std::max(0, (room.width() - outer.width()) / 2) + frame.left(),
         room.top() + std::max(0, (room.height() - outer.height()) / 2) + frame.top());
}

void PictureDialog::done(int result)
{
    pickerMemory() = {directory_.path(), types_->currentIndex()};
    savePickerMemory(pickerMemory());
    QDialog::done(result);
}

// A file opened before its preview is shown keeps the frame it opens with.
framing::Frame PictureDialog::frame() const { return preview_->hasPicture() ? preview_->frame() : framing::Frame{}; }

void PictureDialog::setDirectory(const QString& path)
{
    directory_.setPath(QDir::cleanPath(QDir(path).absolutePath()));
    files_->setRootPath(directory_.path());
    list_->setRootIndex(files_->index(directory_.path()));
    address_->setText(QDir::toNativeSeparators(directory_.path()));
    up_->setEnabled(!directory_.isRoot());
    name_->clear();
    nameChanged();
}

void PictureDialog::selectFile(const QString& name) { name_->setText(name); }

// The name box read as a path: a bare name lies in the dialog's folder.
QString PictureDialog::named() const
{
    QString text = name_->text();
    if (text.isEmpty())
        return {};
    if (text == QLatin1String("~") || text.startsWith(QLatin1String("~/")))
        text.replace(0, 1, QDir::homePath());
    return QDir::cleanPath(directory_.absoluteFilePath(text));
}

void PictureDialog::nameChanged()
{
    const QString path = named();
    const NamedEntry entry = entryOf(path);
    open_->setEnabled(canOpen(entry, accepted_));
    // The list marks what the name names in its folder.
    const QModelIndex index = entry.kind == NamedEntry::Kind::Nothing ? QModelIndex() : files_->index(path);
    followingName_ = true;
    if (index.isValid() && index.parent() == list_->rootIndex())
        list_->setCurrentIndex(index);
    else if (list_->currentIndex().isValid())
        list_->selectionModel()->clear();
    followingName_ = false;
    // A folder typed before a name is read for the completer.
    const QString text = name_->text();
    if (const qsizetype slash = text.lastIndexOf(QLatin1Char('/')); slash >= 0) {
        const QModelIndex folder = files_->index(QDir::cleanPath(directory_.absoluteFilePath(text.left(slash + 1))));
        if (folder.isValid() && files_->canFetchMore(folder))
            files_->fetchMore(folder);
    }
    // A name half typed is no error; a pipe or a device is, and says so.
    const bool picture = entry.kind == NamedEntry::Kind::File || entry.kind == NamedEntry::Kind::Other;
    showPreview(picture ? path : QString());
}

void PictureDialog::entryChosen(const QModelIndex& index)
{
    name_->setText(files_->fileName(index));
    go();
}

// Return and Open: a folder is entered, a picture opened.
void PictureDialog::go()
{
    const QString path = named();
    const NamedEntry entry = entryOf(path);
    if (entry.kind == NamedEntry::Kind::Folder)
        return setDirectory(path);
    if (!canOpen(entry, accepted_))
        return;
    chosen_ = path;
    accept();
}

void PictureDialog::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        go();
        return;
    }
    QDialog::keyPressEvent(e);
}

void PictureDialog::useFilter(int index)
{
    if (index >= 0 && index < patterns_.size())
        files_->setNameFilters(patterns_[index]);
}

void PictureDialog::showPreview(const QString& path)
{
    previewDecode_->cancel();
    preview_->clear();
    facts_->clear();
    previewed_ = path;
    if (path.isEmpty())
        return showFrameFacts();
    facts_->setText(platform::loadingText());
    previewDecode_->start(
        [decode = platform::pictureDecoders().preview, path](std::stop_token stop) {
            return decode(path, kFramePreviewSize, stop);
        },
        [this](const platform::PicturePreview& picture) {
            preview_->setPicture(picture);
            sayFacts();
        },
        [this](const QString& message) {
            facts_->setText(QCoreApplication::translate("PictureDialog", "表示できません\n%1").arg(message));
            sayFacts();
        });
}

// A reader hears the facts of a picture as its preview comes, and after the
// frame buttons; not while the frame is dragged, which would flood them.
void PictureDialog::sayFacts()
{
    QStringList words = facts_->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!hint_->isHidden())
        words << hint_->text();
    platform::say(this, words.join(QCoreApplication::translate("PictureDialog", "。")));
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
        use = QCoreApplication::translate("PictureDialog", "枠の中（%1, %2 から %3×%3）が使われます").arg(f.origin.x()).arg(f.origin.y()).arg(side_);
    else
        use = QCoreApplication::translate("PictureDialog", "枠の中（%1, %2 から %3×%3）が %4×%4 に縮小されて使われます")
                  .arg(f.origin.x()).arg(f.origin.y()).arg(f.side).arg(side_);
    facts_->setText(QCoreApplication::translate("PictureDialog", "%1 × %2 ドット\n%3").arg(size.width()).arg(size.height()).arg(use));
}

// The pieces of the frame as the write will read them.
void PictureDialog::weighPieces()
{
    pieceDecode_->start(
        [decode = platform::pictureDecoders().stagePicture, path = previewed_, frame = preview_->frame(),
         side = side_](std::stop_token stop) { return pieceLikeness(decode(path, frame, side, stop)).tooAlike(); },
        [this](bool tooAlike) {
            hint_->setVisible(tooAlike);
            if (tooAlike)
                platform::say(this, hint_->text());
        },
        // The write will say what is wrong with the file; a hint has nothing to add.
        [this](const QString&) { hint_->hide(); });
}

platform::PictureChoice pickPicture(QWidget* parent, const QString& filter, QSize frame, const QString& named)
{
    PictureDialog dialog(parent, filter, frame, named);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return {dialog.selectedFile(), dialog.frame()};
}

} // namespace edit
