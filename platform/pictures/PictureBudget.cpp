/*
 * Keeps one mutex-guarded count of the bytes in use. Taking adds to it and yields a Grant, whose
 * destructor subtracts the same bytes and wakes the waiters. Nothing is allocated here, so the
 * count holds only if callers reserve first.
 */
#include "platform/pictures/PictureBudget.h"

#include "platform/core/DecodeCancelled.h"

#include <QCoreApplication>
#include <algorithm>
#include <stdexcept>

namespace platform {

PictureBudget& PictureBudget::shared()
{
    static PictureBudget budget(PictureBudgetBytes);
    return budget;
}

PictureBudget::Grant::~Grant()
{
    // A moved-from or default-made grant has no budget, so a piece is given back once.
    if (budget_)
        budget_->giveBack(bytes_);
}

PictureBudget::Grant PictureBudget::take(std::int64_t bytes, std::stop_token stop)
{
    // Such a request could never meet the wait below and would block those queued behind it.
    if (bytes > total_)
        throw std::logic_error("a picture decode asked for more than the whole budget");
    std::unique_lock lock(mutex_);
    const std::uint64_t ticket = nextTicket_++;
    queue_.push_back(ticket);
    // With 200 of 256 MB in use and a 100 MB request in front, a later 20 MB one waits too. False
    // comes back only when stop is requested and the condition still fails.
    const bool granted = changed_.wait(lock, stop, [&] { return queue_.front() == ticket && inUse_ + bytes <= total_; });
    // Runs on both outcomes: a stopped ticket left behind would hold up the later ones.
    queue_.erase(std::find(queue_.begin(), queue_.end(), ticket));
    // The next in line may fit beside this one, or may now be first.
    changed_.notify_all();
    if (!granted)
        throw DecodeCancelled();
    inUse_ += bytes;
    highWater_ = std::max(highWater_, inUse_);
    return Grant(this, bytes);
}

std::optional<PictureBudget::Grant> PictureBudget::tryTake(std::int64_t bytes)
{
    const std::lock_guard lock(mutex_);
    // The queue is not consulted, so this may pass decodes already waiting.
    if (inUse_ + bytes > total_)
        return std::nullopt;
    inUse_ += bytes;
    highWater_ = std::max(highWater_, inUse_);
    return Grant(this, bytes);
}

void PictureBudget::giveBack(std::int64_t bytes)
{
    {
        const std::lock_guard lock(mutex_);
        inUse_ -= bytes;
    }
    changed_.notify_all();
}

std::int64_t PictureBudget::inUse() const
{
    const std::lock_guard lock(mutex_);
    return inUse_;
}

int PictureBudget::waiting() const
{
    const std::lock_guard lock(mutex_);
    return static_cast<int>(queue_.size());
}

std::int64_t PictureBudget::highWater() const
{
    const std::lock_guard lock(mutex_);
    return highWater_;
}

void PictureBudget::resetHighWater()
{
    const std::lock_guard lock(mutex_);
    highWater_ = inUse_;
}

QString beyondBudget(std::int64_t bytes)
{
    // Rounds up: one byte over 256 MB reads as 257.
    const auto mb = [](std::int64_t b) { return (b + 1024 * 1024 - 1) / (1024 * 1024); };
    return QCoreApplication::translate("PictureBudget",
                                       "メモリが足りません: 展開に %1 MB 要りますが、画像に使えるのは %2 MB までです")
        .arg(mb(bytes))
        .arg(mb(PictureBudget::shared().total()));
}

QString budgetBusy(std::int64_t bytes)
{
    const auto mb = [](std::int64_t b) { return (b + 1024 * 1024 - 1) / (1024 * 1024); };
    return QCoreApplication::translate("PictureBudget",
                                       "メモリが足りません: 展開に %1 MB 要りますが、ほかの画像の展開に使われています。"
                                       "しばらくしてからもう一度お試しください")
        .arg(mb(bytes));
}

} // namespace platform
