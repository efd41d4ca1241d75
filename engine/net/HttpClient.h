// HttpClient: asynchronous GET. Requests run one after another on a single worker
// thread; answers wait until the main thread calls dispatchResponses() (once a frame,
// through the director's frame hook) and their callbacks run there.
// Lifetime: a host installs one process-wide client with setShared() at start-up and
// removes it (setShared(nullptr)) before it tears the scene down, because pending
// requests hold their callback targets alive. Until one is installed, shared() answers
// a client whose every request fails. The worker starts with the first request;
// shutdown() (also run by the destructor) stops it within a second, drops what has not
// been delivered and releases every callback target. get(), dispatchResponses() and
// shutdown() belong to the main thread.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/HttpTransport.h"

namespace engine {

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    // Worker: requests run on the worker thread. Inline: a request starts on the main
    // thread at the next dispatch; a table transport answers there and then, which
    // makes a stepped host deliver every answer in a known frame, and the browser's
    // fetch transport at a later dispatch.
    enum class Mode { Worker, Inline };

    // A client sending through the transport.
    explicit HttpClient(std::unique_ptr<HttpTransport> transport, Mode mode = Mode::Worker);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The installed client (an offline one when none was installed).
    static HttpClient& shared();
    // Installs the process-wide client; nullptr shuts the old one down.
    static void setShared(std::unique_ptr<HttpClient> client);

    // Queues a GET; `done` runs on the main thread with the answer, and `keepAlive`
    // stays retained until then.
    void get(const std::string& url, const std::string& tag, Callback done, RefPtr<Ref> keepAlive = nullptr);
    // Runs the callbacks of every answer that has arrived; returns how many ran.
    size_t dispatchResponses();
    // Blocks until an answer waits for the next dispatch, at most `timeout`; true when
    // one does (tests and tools wait on the answer instead of polling frames).
    bool waitForAnswer(std::chrono::milliseconds timeout);
    // Stops the worker (aborting a transfer in flight); nothing is delivered afterwards.
    void shutdown();
    // Requests made and not yet delivered.
    size_t pendingCount() const { return pending_.size(); }

private:
    struct Job {
        uint64_t id;
        std::string url;
        std::string tag;
    };
    struct Answer {
        uint64_t id;
        HttpResponse response;
    };
    struct Pending {
        Callback done;
        RefPtr<Ref> keepAlive;
    };

    void work();
    HttpResponse perform(const Job& job);
    // Inline mode: starts a job; its answer waits in answers_ for a dispatch.
    void startInline(const Job& job);

    std::unique_ptr<HttpTransport> transport_;
    Mode mode_;
    bool shutDown_ = false;
    uint64_t lastId_ = 0;
    std::unordered_map<uint64_t, Pending> pending_;  // main thread only

    std::mutex mutex_;  // guards jobs_, answers_ and stopping_
    std::condition_variable wake_;
    std::condition_variable answered_;  // an answer was queued
    std::deque<Job> jobs_;
    std::vector<Answer> answers_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
