#pragma once

#include "rules/Framing.h"

#include <QFileDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QPushButton;
class QTimer;

namespace platform {

class BackgroundDecode;
class FramePreview;

// The picture-open dialog: Qt's own file dialog (the desktop's cannot take a
// preview) with a preview of the selected picture beside the file list, its
// size, and a square frame the player moves and resizes over it: the part a
// stage picture takes, scaled to its size. The frame is a square of the
// `frame` width the caller takes, and starts on the picture's top-left one.
// The filter is written "caption|*.a;*.b|caption|*.c"; the captions are shown
// exactly as written. Pictures are decoded off the UI thread, so a large
// photo never stops the keys.
class PictureDialog : public QFileDialog {
    Q_OBJECT
public:
    PictureDialog(QWidget* parent, const QString& filter, QSize frame);

    FramePreview* preview() const { return preview_; }
    const QLabel* facts() const { return facts_; }
    // Shown when the framed pieces would be too alike to tell apart.
    const QLabel* hint() const { return hint_; }
    // The frame over the selected picture; the default when none is shown.
    framing::Frame frame() const;

private:
    void showPreview(const QString& path);
    void showFrameFacts();
    void weighPieces();
    void useFilter(const QString& caption);
    void reconsiderOpen();
    void openTypedFile();

    const int side_;
    QString path_;
    QStringList captions_;
    QList<QStringList> patterns_;
    FramePreview* preview_ = nullptr;
    QLabel* facts_ = nullptr;
    QLabel* hint_ = nullptr;
    // A frame the preview shows too coarsely is weighed from the file once it rests.
    QTimer* weighLater_ = nullptr;
    BackgroundDecode* previewDecode_ = nullptr;
    BackgroundDecode* pieceDecode_ = nullptr;
    QPushButton* largest_ = nullptr;
    QPushButton* topLeft_ = nullptr;
};

} // namespace platform
