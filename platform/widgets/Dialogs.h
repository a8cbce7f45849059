#pragma once

#include "rules/Framing.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace platform {

// Every message box and file dialog of the game goes through this interface,
// so tests can answer questions by script and read what was shown.
// A picture the player chose, and the square of it that becomes a stage picture.
struct PictureChoice {
    QString path; // empty when cancelled
    framing::Frame frame;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Yes/No with a question icon and the caption "確認"; Yes is the default.
    virtual bool confirm(QWidget* parent, const QString& text) = 0;
    // The same question with No as the default, for a step that cannot be undone.
    virtual bool confirmDefaultNo(QWidget* parent, const QString& text) = 0;
    // Warning icon, OK, the application's title as caption.
    virtual void warning(QWidget* parent, const QString& text) = 0;
    // Plain OK box.
    virtual void message(QWidget* parent, const QString& text) = 0;
    // The standard error box that the handler guard uses.
    virtual void error(const QString& text) = 0;
    // Returns the chosen file's full path, or an empty text when cancelled.
    // The filter's captions read as written, without Qt's patterns after them.
    virtual QString openFile(QWidget* parent, const QString& title, const QString& filter) = 0;
    // The picture-open dialog, with a preview of the selected picture beside
    // the file list in which the player frames the part to take, at least
    // `frame` in size; the filter
    // is written as for openFile, the first entry chosen. Returns the chosen
    // file's full path and frame, or an empty path.
    // `named` is the file the box names now, where the dialog may start.
    virtual PictureChoice openPicture(QWidget* parent, const QString& filter, QSize frame, const QString& named) = 0;
};

// A window that shows its contents enlarged (a scene scaled to the whole
// screen) sets this property to the factor; the real boxes over it are drawn
// that much larger, text and all. Unset, or 1, they are as the desktop has them.
inline constexpr char kBoxScaleProperty[] = "boxScale";

Dialogs& dialogs();
void setDialogs(std::unique_ptr<Dialogs> d);

// The game writes file filters as "caption|*.a;*.b|caption|*.c".
struct FileFilter {
    QString caption;
    QStringList patterns;
};
QList<FileFilter> fileFilters(const QString& filter);
// The same filter as Qt wants it: "caption (*.a *.b);;caption (*.c)".
QString qtFileFilter(const QString& filter);

// The picture picker belongs to the edit screen, which this layer does not
// see: the program installs it, and the real boxes' openPicture shows it.
using PicturePicker =
    std::function<PictureChoice(QWidget* parent, const QString& filter, QSize frame, const QString& named)>;
void setPicturePicker(PicturePicker picker);

// The real boxes, shown modally with Qt.
std::unique_ptr<Dialogs> makeQtDialogs();

} // namespace platform
