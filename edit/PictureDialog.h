#pragma once

#include "platform/widgets/Dialogs.h"
#include "rules/Framing.h"

#include <QDialog>
#include <QDir>
#include <QStringList>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QModelIndex;
class QPushButton;
class QTimer;
class QToolButton;
class QTreeView;

namespace platform {
class BackgroundDecode;
}

namespace edit {

class FramePreview;

// What the file name box names, as far as Open cares.
struct NamedEntry {
    enum class Kind { Nothing, Folder, File, Other } kind = Kind::Nothing;
    QString name;
    bool readable = false;
};

// Open takes a readable file of any type the dialog offers, whichever filter
// is shown: a name typed names its file even when the list hides it. A
// folder is entered instead, and a pipe or a device is no picture.
bool canOpen(const NamedEntry& entry, const QStringList& accepted);

// The picture-open dialog: the folder's pictures in a list beside a preview
// of the selected one, its size, and a square frame the player moves and
// resizes over it: the part a stage picture takes, scaled to its size. The
// frame is a square of the `frame` width the caller takes, and starts on the
// picture's largest centred square when the picture is larger. The filter is
// written "caption|*.a;*.b|caption|*.c"; the captions are shown exactly as
// written, the last one chosen (the first at first). It opens in the folder
// of the file `boxNames` where that file exists, else where the last one was
// left (firstFolder), and lists the player's places beside the files.
// Pictures are decoded off the UI thread, so a large photo never stops the
// keys.
class PictureDialog : public QDialog {
    Q_OBJECT
public:
    PictureDialog(QWidget* parent, const QString& filter, QSize frame, const QString& boxNames = {});

    QDir directory() const { return directory_; }
    void setDirectory(const QString& path);
    // Names a file in the name box, as the player would type it.
    void selectFile(const QString& name);
    // The file Open took, in full.
    QString selectedFile() const { return chosen_; }
    // The frame over the selected picture; Frame{}, its opening frame, when none is shown.
    framing::Frame frame() const;

    QLineEdit* nameBox() const { return name_; }
    QComboBox* typeBox() const { return types_; }
    QTreeView* list() const { return list_; }
    QToolButton* upButton() const { return up_; }
    QPushButton* openButton() const { return open_; }
    QPushButton* cancelButton() const { return cancel_; }
    FramePreview* preview() const { return preview_; }
    QListWidget* places() const { return places_; }
    const QLabel* facts() const { return facts_; }
    // Shown when the framed pieces would be too alike to tell apart.
    const QLabel* hint() const { return hint_; }

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QString named() const;
    void nameChanged();
    void entryChosen(const QModelIndex& index);
    void go();
    void useFilter(int index);
    void showPreview(const QString& path);
    void showFrameFacts();
    void sayFacts();
    void weighPieces();

    const int side_;
    QDir directory_;
    QString chosen_;
    QString previewed_;
    // The list's mark is moving to follow the name box, not the player.
    bool followingName_ = false;
    // Each filter's patterns, and all of them: what Open takes.
    QList<QStringList> patterns_;
    QStringList accepted_;
    QFileSystemModel* files_ = nullptr;
    QLineEdit* address_ = nullptr;
    QToolButton* up_ = nullptr;
    QTreeView* list_ = nullptr;
    QListWidget* places_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* types_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* cancel_ = nullptr;
    FramePreview* preview_ = nullptr;
    QLabel* facts_ = nullptr;
    QLabel* hint_ = nullptr;
    // A frame the preview shows too coarsely is weighed from the file once it rests.
    QTimer* weighLater_ = nullptr;
    platform::BackgroundDecode* previewDecode_ = nullptr;
    platform::BackgroundDecode* pieceDecode_ = nullptr;
    QPushButton* largest_ = nullptr;
    QPushButton* topLeft_ = nullptr;
};

// Shows the dialog modally: the chosen file and its frame, or an empty path.
platform::PictureChoice pickPicture(QWidget* parent, const QString& filter, QSize frame, const QString& named);

} // namespace edit
