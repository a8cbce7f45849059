#include "platform/widgets/Dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace platform {

QList<FileFilter> fileFilters(const QString& filter)
{
    const QStringList parts = filter.split('|');
    QList<FileFilter> filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters.append({parts[i], parts[i + 1].split(';', Qt::SkipEmptyParts)});
    return filters;
}

QString qtFileFilter(const QString& filter)
{
    QStringList entries;
    for (const FileFilter& f : fileFilters(filter))
        entries << f.caption + " (" + f.patterns.join(' ') + ")";
    return entries.join(";;");
}

namespace {

PicturePicker& picturePicker()
{
    static PicturePicker picker;
    return picker;
}

// A question is answered by its buttons and Esc, not by the window manager:
// Alt+F4 held a moment repeats, and its second close reached the quit
// question it had just opened, answering No for the player.
class AnswerOnly : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::Close || !e->spontaneous())
            return false;
        e->ignore();
        return true;
    }
};

// Over a window drawn enlarged the box is as large as what it is asked over.
void scaleToParent(QWidget& box, const QWidget* parent)
{
    const double scale = parent ? parent->window()->property(kBoxScaleProperty).toDouble() : 0;
    if (scale <= 1)
        return;
    QFont font = box.font();
    if (font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * scale));
    else
        font.setPointSizeF(font.pointSizeF() * scale);
    box.setFont(font);
}

// Every box shows its text as it is: a path in it may hold "<b>", which a box
// guessing rich text would take for markup.
int ask(QMessageBox::Icon icon, QWidget* parent, const QString& caption, const QString& text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton preferred)
{
    QMessageBox box(icon, caption, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    scaleToParent(box, parent);
    box.setDefaultButton(preferred);
    if (icon == QMessageBox::Question)
        box.installEventFilter(new AnswerOnly(&box));
    return box.exec();
}

class QtDialogs : public Dialogs {
public:
    bool confirm(QWidget* parent, const QString& text) override
    {
        return ask(QMessageBox::Question, parent, QCoreApplication::translate("Dialogs", "確認"), text,
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            == QMessageBox::Yes;
    }

    bool confirmDefaultNo(QWidget* parent, const QString& text) override
    {
        return ask(QMessageBox::Question, parent, QCoreApplication::translate("Dialogs", "確認"), text,
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes;
    }

    void warning(QWidget* parent, const QString& text) override
    {
        ask(QMessageBox::Warning, parent, QApplication::applicationName(), text, QMessageBox::Ok, QMessageBox::Ok);
    }

    void message(QWidget* parent, const QString& text) override
    {
        ask(QMessageBox::NoIcon, parent, QApplication::applicationName(), text, QMessageBox::Ok, QMessageBox::Ok);
    }

    void error(const QString& text) override
    {
        // A window that frees itself on closing (the splash) would take the
        // open box with it.
        QWidget* parent = QApplication::activeWindow();
        if (parent && parent->testAttribute(Qt::WA_DeleteOnClose))
            parent = nullptr;
        ask(QMessageBox::Critical, parent, QApplication::applicationName(), text, QMessageBox::Ok, QMessageBox::Ok);
    }

    QString openFile(QWidget* parent, const QString& title, const QString& filter) override
    {
        // The game's captions already show their patterns: Qt would add them again.
        return QFileDialog::getOpenFileName(parent, title, QString(), qtFileFilter(filter), nullptr,
                                            QFileDialog::HideNameFilterDetails);
    }

    // Without a picker installed nothing can be chosen: as if cancelled.
    PictureChoice openPicture(QWidget* parent, const QString& filter, QSize frame, const QString& named) override
    {
        return picturePicker() ? picturePicker()(parent, filter, frame, named) : PictureChoice{};
    }
};

std::unique_ptr<Dialogs>& current()
{
    static std::unique_ptr<Dialogs> d = makeQtDialogs();
    return d;
}

} // namespace

std::unique_ptr<Dialogs> makeQtDialogs() { return std::make_unique<QtDialogs>(); }

Dialogs& dialogs() { return *current(); }

void setDialogs(std::unique_ptr<Dialogs> d) { current() = std::move(d); }

void setPicturePicker(PicturePicker picker) { picturePicker() = std::move(picker); }

} // namespace platform
