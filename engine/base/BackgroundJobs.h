// BackgroundJobs: a few worker threads for work that must not hold up a frame (decoding
// pictures, encoding a saved one). A job is a function run once on some worker; whoever
// needs its result waits for it through its own shared state (see PendingPicture), so the
// order in which workers finish never changes what the game sees.
// Where the platform has no threads (a browser build without them) nothing runs in the
// background: the director runs one queued job after each frame instead (runOne), and a
// result wanted sooner is made by whoever wants it.
// Lifetime: one process-wide pool (`shared()`), started on first use; its destructor, at
// process exit, drops the jobs still queued and joins the workers.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BackgroundJobs {
public:
    // The process-wide pool.
    static BackgroundJobs& shared();
    ~BackgroundJobs();
    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;

    // Queues a job for the next free worker; any thread may call it.
    void post(std::function<void()> job);
    // True when jobs run on worker threads rather than between frames.
    bool hasWorkers() const { return workerCount_ > 0; }
    // Runs the oldest queued job on this thread, if any; true when one ran.
    bool runOne();
    // The number of jobs waiting for a worker.
    size_t queued() const;

private:
    BackgroundJobs();
    void work();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> workers_;
    size_t workerCount_ = 0;
    bool stopping_ = false;
};

}  // namespace engine
