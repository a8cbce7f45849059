#pragma once

#include "edit/PictureSetWriter.h"

#include <QObject>
#include <functional>
#include <thread>

class QProgressDialog;
class QWidget;

namespace edit {

// One picture-set write off the UI thread, shown in a progress box over
// `window` with a button to stop it. Once every target is in place `written`
// runs here with the working picture; a failure is shown in the error box;
// a stop leaves every target as it was. The write ends the object, which
// deletes itself once it has told its end; destroying it sooner stops the
// write and waits for it.
class PictureSetWrite : public QObject {
public:
    PictureSetWrite(QWidget* window, QString templatePath, std::vector<PictureRow> rows,
                    std::function<void(const platform::Surface& working)> written);
    ~PictureSetWrite() override;

private:
    void stop();
    void showRead(int read);
    void finish(std::exception_ptr failure, const platform::Surface& working);

    QProgressDialog* progress_;
    std::function<void(const platform::Surface&)> written_;
    std::jthread worker_;
};

} // namespace edit
