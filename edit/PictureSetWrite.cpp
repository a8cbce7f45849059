#include "edit/PictureSetWrite.h"

#include "platform/core/DecodeCancelled.h"
#include "platform/core/Guard.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace edit {

PictureSetWrite::PictureSetWrite(QWidget* window, QString templatePath, std::vector<PictureRow> rows,
                                 std::function<void(const platform::Surface& working)> written)
    : QObject(window), written_(std::move(written))
{
    const int count = static_cast<int>(rows.size());
    progress_ = new QProgressDialog(QCoreApplication::translate("PictureSetWrite", "画像を書き込んでいます…"),
                                    QCoreApplication::translate("PictureSetWrite", "中止"), 0, count, window);
    progress_->setObjectName(QStringLiteral("writeProgress"));
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setAutoReset(false);
    progress_->setAutoClose(false);
    progress_->setMinimumDuration(0);
    progress_->setValue(0);
    connect(progress_, &QProgressDialog::canceled, this, &PictureSetWrite::stop);
    connect(progress_, &QDialog::rejected, this, &PictureSetWrite::stop);
    progress_->show();

    worker_ = std::jthread([this, templatePath = std::move(templatePath), rows = std::move(rows)](std::stop_token stop) {
        platform::Surface working;
        std::exception_ptr failure;
        try {
            writePictureSet(templatePath, rows, working, stop, [this](int read) {
                QMetaObject::invokeMethod(this, [this, read] { showRead(read); }, Qt::QueuedConnection);
            });
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(
            this, [this, failure, working] { finish(failure, working); }, Qt::QueuedConnection);
    });
}

// The worker is stopped and waited for before anything it uses goes.
PictureSetWrite::~PictureSetWrite()
{
    worker_.request_stop();
    if (worker_.joinable())
        worker_.join();
    delete progress_;
}

// What has been read stays read, but nothing is written: the box says so
// until the worker has wound down.
void PictureSetWrite::stop()
{
    worker_.request_stop();
    progress_->setLabelText(QCoreApplication::translate("PictureSetWrite", "中止しています…"));
    progress_->show();
}

void PictureSetWrite::showRead(int read)
{
    if (!worker_.get_stop_token().stop_requested())
        progress_->setValue(read);
}

void PictureSetWrite::finish(std::exception_ptr failure, const platform::Surface& working)
{
    worker_.join();
    // The keys go back to the window, to the control that had them.
    progress_->hide();
    static_cast<QWidget*>(parent())->activateWindow();
    deleteLater();
    if (!failure) {
        platform::guard([&] { written_(working); });
        return;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const platform::DecodeCancelled&) {
        // Stopped by the player: nothing changed and there is nothing to tell.
    } catch (...) {
        platform::guard([failure] { std::rethrow_exception(failure); });
    }
}

} // namespace edit
