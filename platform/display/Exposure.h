#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace platform {

// Tells when a window stops being seen (hidden, minimized) and when it is seen
// again. Only changes are told: a window never shown yet is not reported.
class ExposureWatch : public QObject {
public:
    ExposureWatch(QWidget* window, std::function<void(bool seen)> onChange);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* window_;
    std::function<void(bool)> onChange_;
    bool seen_ = true;
};

} // namespace platform
