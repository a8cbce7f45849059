#pragma once

#include <QFileDialog>
#include <QList>
#include <QStringList>

class QLabel;

namespace platform {

// The picture-open dialog: Qt's own file dialog (the desktop's cannot take a
// preview) with a preview of the selected picture beside the file list, its
// size, and the top-left `frame` that the caller takes from it framed.
// The filter is written "caption|*.a;*.b|caption|*.c"; the captions are shown
// exactly as written.
class PictureDialog : public QFileDialog {
    Q_OBJECT
public:
    PictureDialog(QWidget* parent, const QString& filter, QSize frame);

    const QLabel* preview() const { return preview_; }
    const QLabel* facts() const { return facts_; }

private:
    void showPreview(const QString& path);
    void useFilter(const QString& caption);

    QSize frame_;
    QStringList captions_;
    QList<QStringList> patterns_;
    QLabel* preview_ = nullptr;
    QLabel* facts_ = nullptr;
};

} // namespace platform
