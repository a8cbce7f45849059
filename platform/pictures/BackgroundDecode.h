#pragma once

#include "platform/core/Guard.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <stop_token>

namespace platform {

// One decode at a time off the UI thread for the widget that owns this: a
// newer request stops the older, whose result or error is never delivered.
// What a decode gives comes back on the UI thread, and only while this lives;
// destroying it stops the decode under way and waits for none.
class BackgroundDecode : public QObject {
public:
    explicit BackgroundDecode(QObject* parent);
    ~BackgroundDecode() override;

    // Runs `decode(stop)` on a worker, then, here, `done` with its result or
    // `failed` with the message of its error.
    template <class Decode, class Done>
    void start(Decode decode, Done done, std::function<void(const QString&)> failed);
    // Stops the request under way: nothing of it is delivered.
    void cancel();

private:
    // What a worker hands back to run here.
    using Delivery = std::function<void()>;
    void run(std::function<Delivery(std::stop_token)> work);

    struct Mailbox;
    std::shared_ptr<Mailbox> mailbox_;
    std::stop_source stop_;
};

// Waits up to `ms` for every decode started to end, delivered or dropped.
bool waitForDecodes(int ms);

template <class Decode, class Done>
void BackgroundDecode::start(Decode decode, Done done, std::function<void(const QString&)> failed)
{
    run([decode = std::move(decode), done = std::move(done), failed = std::move(failed)](std::stop_token stop) -> Delivery {
        try {
            return [done, result = decode(stop)] { done(result); };
        } catch (const std::exception& e) {
            return [failed, message = errorMessage(e)] { failed(message); };
        }
    });
}

} // namespace platform
