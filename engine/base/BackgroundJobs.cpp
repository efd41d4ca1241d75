#include "engine/base/BackgroundJobs.h"

#include <algorithm>

namespace engine {

namespace {

// A browser build without threads has no workers at all.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

// Enough to decode a room's pictures in parallel, few enough to leave the frame's own
// thread (and the audio's) a core on a four-core tablet.
size_t workersWanted() {
    if (!kThreads) return 0;
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp<size_t>(cores > 1 ? cores - 1 : 1, 1, 3);
}

}  // namespace

BackgroundJobs& BackgroundJobs::shared() {
    static BackgroundJobs jobs;
    return jobs;
}

BackgroundJobs::BackgroundJobs() : workerCount_(workersWanted()) {}

BackgroundJobs::~BackgroundJobs() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void BackgroundJobs::post(std::function<void()> job) {
    if (!job) return;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
        // Workers start with the first job, so a program that never posts one has no threads.
        if (workers_.size() < workerCount_ && workers_.size() < jobs_.size())
            workers_.emplace_back([this] { work(); });
    }
    wake_.notify_one();
}

bool BackgroundJobs::runOne() {
    std::function<void()> job;
    {
        std::lock_guard lock(mutex_);
        if (jobs_.empty()) return false;
        job = std::move(jobs_.front());
        jobs_.pop_front();
    }
    job();
    return true;
}

size_t BackgroundJobs::queued() const {
    std::lock_guard lock(mutex_);
    return jobs_.size();
}

void BackgroundJobs::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

}  // namespace engine
