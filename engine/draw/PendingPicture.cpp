/*
 * Runs a maker once, on whichever thread calls run first, and passes its result to take under a
 * mutex.
 */
#include "engine/draw/PendingPicture.h"

#include <exception>

namespace engine {

void PendingPicture::run() {
    std::function<PreparedPicture()> make;
    {
        std::lock_guard lock(mutex_);
        if (started_) return;
        started_ = true;
        make = std::move(make_);
    }
    // The maker runs unlocked, so isReady never waits for it.
    PreparedPicture made;
    try {
        made = make();
    } catch (const std::exception& e) {
        // Out of memory, most likely: the texture stays empty and draws nothing.
        made = PreparedPicture{Image(), TextureCoverage(), e.what()};
    }
    {
        std::lock_guard lock(mutex_);
        result_ = std::move(made);
    }
    done_.notify_all();
}

PreparedPicture PendingPicture::take() {
    run();
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return result_.has_value(); });
    // The result is moved out and run never makes another, so take is called once per picture.
    PreparedPicture out = std::move(*result_);
    result_.reset();
    return out;
}

bool PendingPicture::isReady() const {
    std::lock_guard lock(mutex_);
    return result_.has_value();
}

}  // namespace engine
