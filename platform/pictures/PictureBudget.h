#pragma once

#include <QString>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <stop_token>

namespace platform {

// What all picture decodes together may hold above the idle game, whatever
// the number of cores.
constexpr std::int64_t PictureBudgetBytes = 256LL * 1024 * 1024;

// The memory picture decodes share. A decode takes all it will hold (libjpeg's
// memory, its rows, the picture it gives) in one piece before allocating and
// gives it back when done; a decode that does not fit beside the others waits,
// first come first served. A decode holds one piece at a time and never waits
// while holding one, so no two wait for each other.
class PictureBudget {
public:
    explicit PictureBudget(std::int64_t total) : total_(total) {}
    PictureBudget(const PictureBudget&) = delete;
    PictureBudget& operator=(const PictureBudget&) = delete;

    // The program's one budget, PictureBudgetBytes.
    static PictureBudget& shared();

    // A piece of the budget, given back on destruction.
    class Grant {
    public:
        Grant() = default;
        Grant(Grant&& other) noexcept : budget_(other.budget_), bytes_(other.bytes_) { other.budget_ = nullptr; }
        Grant& operator=(Grant&&) = delete;
        ~Grant();
        std::int64_t bytes() const { return bytes_; }

    private:
        friend class PictureBudget;
        Grant(PictureBudget* budget, std::int64_t bytes) : budget_(budget), bytes_(bytes) {}
        PictureBudget* budget_ = nullptr;
        std::int64_t bytes_ = 0;
    };

    bool fits(std::int64_t bytes) const { return bytes <= total_; }
    // Waits until `bytes` (at most total()) are free and takes them. Raises
    // DecodeCancelled when `stop` is requested while waiting.
    Grant take(std::int64_t bytes, std::stop_token stop = {});
    // Takes `bytes` only if they are free now, without waiting: for the UI
    // thread, which must never wait for a decode elsewhere.
    std::optional<Grant> tryTake(std::int64_t bytes);

    std::int64_t total() const { return total_; }
    std::int64_t inUse() const;
    // How many decodes wait for their piece.
    int waiting() const;
    // The most ever held at once since the last reset.
    std::int64_t highWater() const;
    void resetHighWater();

private:
    void giveBack(std::int64_t bytes);

    const std::int64_t total_;
    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    std::deque<std::uint64_t> queue_;
    std::uint64_t nextTicket_ = 0;
    std::int64_t inUse_ = 0;
    std::int64_t highWater_ = 0;
};

// Why a decode needing `bytes` is refused, in the player's words.
QString beyondBudget(std::int64_t bytes);
// Why a decode on the UI thread needing `bytes` is refused while other
// decodes hold the budget.
QString budgetBusy(std::int64_t bytes);

} // namespace platform
