#include "engine/platform/MainThreadQueue.h"

namespace engine {

MainThreadQueue& MainThreadQueue::shared() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(fn));
}

size_t MainThreadQueue::drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queued_);
    }
    // Run outside the lock so a function may post again (it runs next frame).
    for (auto& fn : batch) fn();
    return batch.size();
}

size_t MainThreadQueue::drainFor(std::chrono::steady_clock::duration budget, size_t atLeast) {
    const auto start = std::chrono::steady_clock::now();
    size_t waiting = size();  // what a function posts while this runs waits for the next call
    size_t ran = 0;
    while (ran < waiting) {
        std::function<void()> fn;
        {
            std::lock_guard lock(mutex_);
            if (queued_.empty()) break;  // cleared meanwhile
            fn = std::move(queued_.front());
            queued_.pop_front();
        }
        fn();
        ++ran;
        if (ran >= atLeast && std::chrono::steady_clock::now() - start >= budget) break;
    }
    return ran;
}

size_t MainThreadQueue::size() const {
    std::lock_guard lock(mutex_);
    return queued_.size();
}

void MainThreadQueue::clear() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(queued_);
    }  // destroyed outside the lock: a capture's destructor may post
}

}  // namespace engine
