#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

// The program's one error type: a failed load, save or device call. Handlers
// let it escape to the guard, which shows it and ends the handler there.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}

    QString message() const { return message_; }

private:
    QString message_;
};

} // namespace platform
