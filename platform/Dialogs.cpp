/*
 * Shows questions, messages and file pickers as modal Qt boxes behind the Dialogs interface.
 * Callers go through dialogs(), which yields the Qt implementation until setDialogs() puts another
 * in its place. Each call returns only once its box is closed.
 */
#include "platform/Dialogs.h"

#include "platform/PictureDialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace platform {

// Turns label and pattern pairs into Qt's form: "Pictures|*.bmp;*.png|All|*.*" becomes "Pictures
// (*.bmp *.png);;All (*.*)".
QString qtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split('|');
    QStringList entries;
    // Steps by pairs; a last label without a pattern is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        entries << parts[i] + " (" + patterns + ")";
    }
    return entries.join(";;");
}

namespace {

class QtDialogs : public Dialogs {
public:
    bool confirm(QWidget* parent, const QString& text) override
    {
        return QMessageBox::question(parent, QCoreApplication::translate("Dialogs", "確認"), text,
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            == QMessageBox::Yes;
    }

    // Differs from confirm() only in the preselected button: Enter answers No here.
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
        // Cancelling gives a null string, which callers can test with isEmpty().
        return QFileDialog::getOpenFileName(parent, title, QString(), qtFileFilter(filter));
    }

    PictureChoice openPicture(QWidget* parent, const QString& filter, QSize frame) override
    {
        PictureDialog dialog(parent, filter, frame);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        // value(0) gives an empty name instead of failing if the selection is empty.
        return {dialog.selectedFiles().value(0), dialog.frame()};
    }
};

// A local static, so the Qt implementation is made on first use and not during program start-up.
std::unique_ptr<Dialogs>& current()
{
    static std::unique_ptr<Dialogs> d = makeQtDialogs();
    return d;
}

} // namespace

std::unique_ptr<Dialogs> makeQtDialogs() { return std::make_unique<QtDialogs>(); }

Dialogs& dialogs() { return *current(); }

// Destroys the previous implementation, so references got from dialogs() before this must no
// longer be used. `d` must not be null, because dialogs() dereferences it unchecked.
void setDialogs(std::unique_ptr<Dialogs> d) { current() = std::move(d); }

} // namespace platform
