// BackgroundTask: one piece of work whose result someone will want later (a picture
// encoded and written, say). It is posted to the background workers at once; whoever
// wants the result first gets it, doing the work on its own thread if no worker has
// started it yet, or waiting for the one that has. The result does not depend on which
// thread made it, so a stepped run stays the same run.
// Lifetime: shared by the queued job and every holder; the result lives as long as the task.
#pragma once
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/base/BackgroundJobs.h"

namespace engine {

template <class T>
class BackgroundTask {
public:
    // A task for `make`, queued for a worker. When `make` throws, `failed` makes the result.
    static std::shared_ptr<BackgroundTask> start(std::function<T()> make, std::function<T()> failed = [] { return T{}; }) {
        auto task = std::make_shared<BackgroundTask>(std::move(make), std::move(failed));
        BackgroundJobs::shared().post([task] { task->run(); });
        return task;
    }
    // A task that is already done.
    static std::shared_ptr<BackgroundTask> done(T result) {
        auto task = std::make_shared<BackgroundTask>(nullptr, nullptr);
        task->started_ = true;
        task->result_ = std::move(result);
        return task;
    }

    BackgroundTask(std::function<T()> make, std::function<T()> failed)
        : make_(std::move(make)), failed_(std::move(failed)) {}

    // Does the work here unless another thread has started it; any thread may call it.
    void run() {
        std::function<T()> make;
        {
            std::lock_guard lock(mutex_);
            if (started_) return;
            started_ = true;
            make = std::move(make_);
        }
        std::optional<T> made;
        try {
            made.emplace(make());
        } catch (const std::exception&) {
            made.emplace(failed_ ? failed_() : T{});
        }
        {
            std::lock_guard lock(mutex_);
            result_ = std::move(made);
        }
        done_.notify_all();
    }
    // The result: made here if nobody started, waited for otherwise.
    T& wait() {
        run();
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return result_.has_value(); });
        return *result_;
    }
    // True once the result is there.
    bool isDone() const {
        std::lock_guard lock(mutex_);
        return result_.has_value();
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable done_;
    std::function<T()> make_;
    std::function<T()> failed_;
    bool started_ = false;
    std::optional<T> result_;
};

}  // namespace engine
