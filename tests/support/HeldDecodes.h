#pragma once

#include "platform/pictures/BackgroundDecode.h"
#include "platform/pictures/PictureDecoders.h"

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <semaphore>
#include <vector>

// One decode a test holds: it waits to be let go, then gives what the test
// hands it, or what the file's reader gives.
struct HeldDecode {
    explicit HeldDecode(std::stop_token stop) : stop(std::move(stop)) {}

    void letGo(QImage picture = {})
    {
        given = std::move(picture);
        go.release();
    }

    std::stop_token stop;
    std::binary_semaphore go{0};
    QImage given;
    // Ended, with a picture or by its reader stopping it.
    std::atomic<bool> returned = false;
    // Never let go in time: the UI thread waited for it.
    std::atomic<bool> timedOut = false;
};

// Marks a held decode ended however its reader ends.
struct EndOf {
    ~EndOf() { held.returned = true; }
    HeldDecode& held;
};

// Puts decoders in place that count every decode and hold those asked for,
// and takes them out again, once every decode has ended.
class HeldDecodes {
public:
    struct Holding {
        bool previews = false;
        bool stagePictures = false;
    };

    explicit HeldDecodes(Holding holding) : state_(std::make_shared<State>())
    {
        const platform::PictureDecoders files = platform::fileDecoders();
        previous_ = platform::setPictureDecoders({
            [state = state_, files, hold = holding.previews](const QString& path, QSize bound, std::stop_token stop) {
                ++state->previews;
                if (!hold)
                    return files.preview(path, bound, stop);
                const auto held = state->wait(stop);
                const EndOf ended{*held};
                return files.preview(path, bound, stop);
            },
            [state = state_, files, hold = holding.stagePictures](const QString& path, framing::Frame frame, int stage,
                                                                  std::stop_token stop) {
                ++state->stagePictures;
                if (!hold)
                    return files.stagePicture(path, frame, stage, stop);
                const auto held = state->wait(stop);
                const EndOf ended{*held};
                return held->given.isNull() ? files.stagePicture(path, frame, stage, stop) : held->given;
            },
        });
    }

    ~HeldDecodes()
    {
        for (const auto& held : all())
            held->go.release();
        platform::waitForDecodes(30000);
        platform::setPictureDecoders(previous_);
    }

    // The decodes held so far, in the order asked for.
    std::vector<std::shared_ptr<HeldDecode>> all() const
    {
        const std::lock_guard hold(state_->lock);
        return state_->held;
    }
    size_t heldCount() const { return all().size(); }
    std::shared_ptr<HeldDecode> held(size_t i) const { return all().at(i); }
    int previews() const { return state_->previews; }
    int stagePictures() const { return state_->stagePictures; }

private:
    struct State {
        std::mutex lock;
        std::vector<std::shared_ptr<HeldDecode>> held;
        std::atomic<int> previews = 0;
        std::atomic<int> stagePictures = 0;

        std::shared_ptr<HeldDecode> wait(std::stop_token stop)
        {
            auto held = std::make_shared<HeldDecode>(std::move(stop));
            {
                const std::lock_guard hold(lock);
                this->held.push_back(held);
            }
            // Only a guard against a hang: a test lets every decode go.
            if (!held->go.try_acquire_for(std::chrono::seconds(5)))
                held->timedOut = true;
            return held;
        }
    };

    std::shared_ptr<State> state_;
    platform::PictureDecoders previous_;
};

// Lets every decode started end and delivers what they give.
inline bool settleDecodes()
{
    if (!platform::waitForDecodes(10000))
        return false;
    QCoreApplication::sendPostedEvents();
    return true;
}
