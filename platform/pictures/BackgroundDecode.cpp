#include "platform/pictures/BackgroundDecode.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <mutex>

namespace platform {
namespace {

// A pool of our own: Qt's global one also runs Qt's own image work, which the
// UI thread waits on. Two workers at least, so a stopped decode still running
// does not hold up the one that replaced it.
QThreadPool& workers()
{
    struct Workers : QThreadPool {
        Workers() { setMaxThreadCount(std::max(2, QThread::idealThreadCount())); }
    };
    static Workers pool;
    return pool;
}

} // namespace

// Where a worker posts its delivery; the owner leaves it when it goes.
struct BackgroundDecode::Mailbox {
    std::mutex lock;
    BackgroundDecode* owner = nullptr;
};

BackgroundDecode::BackgroundDecode(QObject* parent) : QObject(parent), mailbox_(std::make_shared<Mailbox>())
{
    mailbox_->owner = this;
}

BackgroundDecode::~BackgroundDecode()
{
    stop_.request_stop();
    const std::lock_guard hold(mailbox_->lock);
    mailbox_->owner = nullptr;
}

void BackgroundDecode::cancel()
{
    stop_.request_stop();
    stop_ = std::stop_source();
}

void BackgroundDecode::run(std::function<Delivery(std::stop_token)> work)
{
    cancel();
    workers().start([mailbox = mailbox_, stop = stop_.get_token(), work = std::move(work)] {
        if (stop.stop_requested())
            return;
        Delivery delivery = work(stop);
        // Posted under the lock, so the owner cannot go while it is posted;
        // Qt drops a post whose owner goes before it arrives.
        const std::lock_guard hold(mailbox->lock);
        if (stop.stop_requested() || mailbox->owner == nullptr)
            return;
        QMetaObject::invokeMethod(
            mailbox->owner,
            [stop, delivery = std::move(delivery)] {
                // Replaced after the post was made.
                if (!stop.stop_requested())
                    delivery();
            },
            Qt::QueuedConnection);
    });
}

bool waitForDecodes(int ms) { return workers().waitForDone(ms); }

} // namespace platform
