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

class QtDialogs : public Dialogs {
public:
    bool confirm(QWidget* parent, const QString& text) override
    {
        return QMessageBox::question(parent, QCoreApplication::translate("Dialogs", "確認"), text,
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            == QMessageBox::Yes;
    }

    bool confirmDefaultNo(QWidget* parent, const QString& text) override
    {
        return QMessageBox::question(parent, QCoreApplication::translate("Dialogs", "確認"), text,
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes;
    }

    void warning(QWidget* parent, const QString& text) override
    {
        QMessageBox::warning(parent, QApplication::applicationName(), text);
    }

    void message(QWidget* parent, const QString& text) override
    {
        QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text,
                        QMessageBox::Ok, parent);
        box.exec();
    }

    void error(const QString& text) override
    {
        // A window that frees itself on closing (the splash) would take the
        // open box with it.
        QWidget* parent = QApplication::activeWindow();
        if (parent && parent->testAttribute(Qt::WA_DeleteOnClose))
            parent = nullptr;
        QMessageBox::critical(parent, QApplication::applicationName(), text);
    }

    QString openFile(QWidget* parent, const QString& title, const QString& filter) override
    {
        return QFileDialog::getOpenFileName(parent, title, QString(), qtFileFilter(filter));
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
