// MainThreadQueue: how work from other threads (host callbacks arriving on the
// platform's UI thread, for one) reaches the game's main thread. post() from any
// thread; drain() on the main thread once a frame, through the director's frame hook.
// Lifetime: shared() is one process-wide queue that lives until the process ends;
// other queues live as long as their owner. Functions not yet drained are destroyed
// with the queue, unrun.
#pragma once
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

class MainThreadQueue {
public:
    // The process-wide queue.
    static MainThreadQueue& shared();

    // Queues a function to run on the main thread; any thread may call it.
    void post(std::function<void()> fn);
    // Runs, in order, what was queued before this call; work posted meanwhile waits
    // for the next drain. Returns how many ran.
    size_t drain();
    // Like drain(), but once `atLeast` (at least one) have run, stops when `budget` has
    // been spent: the rest stay at the front, in order, for the next call. Returns how
    // many ran.
    size_t drainFor(std::chrono::steady_clock::duration budget, size_t atLeast = 1);
    // The number of functions waiting.
    size_t size() const;
    // Drops every waiting function without running it.
    void clear();

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queued_;
};

}  // namespace engine
