/*
 * Carries each GET from the main thread to a transport and its answer back. get() files the
 * callback in pending_ under a new id and queues a job with that id; the worker, or
 * dispatchResponses() in inline mode, hands the job to the transport. The answer waits in answers_
 * until dispatchResponses() matches it to its callback by id. The worker shares jobs_, answers_
 * and stopping_ under mutex_ and does not touch pending_.
 */
#include "engine/net/HttpClient.h"

#include "engine/base/Installed.h"
#include "engine/base/Log.h"
#include "engine/net/OfflineHttpTransport.h"

namespace engine {

HttpClient::HttpClient(std::unique_ptr<HttpTransport> transport, Mode mode)
    : transport_(transport ? std::move(transport) : std::make_unique<OfflineHttpTransport>()), mode_(mode) {}

HttpClient::~HttpClient() {
    shutdown();
}

HttpClient& HttpClient::shared() {
    return Installed<HttpClient>::get(
        [] { return std::make_unique<HttpClient>(std::make_unique<OfflineHttpTransport>(), Mode::Inline); });
}

void HttpClient::setShared(std::unique_ptr<HttpClient> client) { Installed<HttpClient>::set(std::move(client)); }

void HttpClient::get(const std::string& url, const std::string& tag, Callback done, RefPtr<Ref> keepAlive) {
    if (shutDown_) {
        logf(LogLevel::Warning, "net", "http: client is shut down; dropped request '%s'", tag.c_str());
        return;
    }
    const uint64_t id = ++lastId_;
    pending_.emplace(id, Pending{std::move(done), std::move(keepAlive)});
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(Job{id, url, tag});
    }
    if (mode_ == Mode::Inline) return;
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    // A wake-up sent before the worker waits is not lost, since its wait tests jobs_ first.
    wake_.notify_one();
}

HttpResponse HttpClient::perform(const Job& job) {
    HttpResponse response = transport_->get(job.url);
    response.url = job.url;
    response.tag = job.tag;
    return response;
}

void HttpClient::startInline(const Job& job) {
    // The url and tag are copied because the job dies with the dispatch that started it, and the
    // answer may come later.
    transport_->start(job.url, [this, id = job.id, url = job.url, tag = job.tag](HttpResponse response) {
        response.url = url;
        response.tag = tag;
        std::lock_guard lock(mutex_);
        if (!stopping_) answers_.push_back(Answer{id, std::move(response)});
        answered_.notify_all();
    });
}

void HttpClient::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // No lock is held during the transfer, so get() and dispatchResponses() can go on
        // meanwhile.
        HttpResponse response = perform(job);
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        answers_.push_back(Answer{job.id, std::move(response)});
        answered_.notify_all();
    }
}

bool HttpClient::waitForAnswer(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // The wait also ends on shutdown, hence the second test. Waiting does not start an inline job;
    // only dispatchResponses() does.
    return answered_.wait_for(lock, timeout, [this] { return stopping_ || !answers_.empty(); }) && !answers_.empty();
}

size_t HttpClient::dispatchResponses() {
    if (shutDown_) return 0;
    if (mode_ == Mode::Inline) {
        std::deque<Job> jobs;
        {
            std::lock_guard lock(mutex_);
            jobs.swap(jobs_);
        }
        // The jobs are started without the lock: a transport may answer inside start(), and the
        // callback locks mutex_ itself.
        for (const Job& job : jobs) startInline(job);
    }
    std::vector<Answer> arrived;
    {
        std::lock_guard lock(mutex_);
        arrived.swap(answers_);
    }
    size_t ran = 0;
    for (Answer& answer : arrived) {
        if (shutDown_) break;  // a callback shut the client down
        auto found = pending_.find(answer.id);
        if (found == pending_.end()) continue;
        // Taken out first, so a callback may make new requests.
        Pending request = std::move(found->second);
        pending_.erase(found);
        if (request.done) request.done(answer.response);
        ++ran;
    }  // each keep-alive is released here, after its callback
    return ran;
}

void HttpClient::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so the worker cannot test it, miss the wake-up and then sleep for
        // good.
        stopping_ = true;
        jobs_.clear();
        answers_.clear();
    }
    answered_.notify_all();
    // This must come before join(), which would otherwise last as long as the transfer in
    // progress.
    transport_->cancel();
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    pending_.clear();  // releases the callback targets on this (main) thread
}

}  // namespace engine
