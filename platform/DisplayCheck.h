#pragma once

#include <QString>

struct _XDisplay;

namespace platform {

// Asks whether the window toolkit can open its display: Qt aborts with a core
// dump when its X server cannot be reached, so the program asks first and says
// so in one line. The connection that asked stays open until close(): an X
// server whose last client leaves resets and refuses connections meanwhile, so
// closing it before Qt has its own could make Qt's attempt fail.
class DisplayCheck {
public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // Why the display cannot be opened, or empty when it can.
    const QString& problem() const { return problem_; }
    void close();

private:
    QString problem_;
    _XDisplay* connection_ = nullptr;
};

} // namespace platform
