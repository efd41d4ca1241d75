// FetchHttpTransport: GET through the browser's fetch, for HttpClient's inline mode
// (a page's main thread may not block, so answers come back through start()). Like
// the curl transport: only http and https, a redirect may not change the scheme, a
// total timeout (10 s unless a test asks for less), answer bodies capped. No cookies
// or credentials are sent.
// Lifetime: owned by one HttpClient; main thread only. Requests still in flight when
// cancel() runs or the transport goes are aborted and never answered.
#pragma once
#include <cstddef>
#include <functional>
#include <unordered_map>

#include "engine/net/HttpTransport.h"

namespace engine {

class FetchHttpTransport : public HttpTransport {
public:
    // Bodies larger than this fail; the game's answers are a few bytes.
    static constexpr size_t kMaxBody = 8 * 1024 * 1024;

    // A transport whose requests give up after `timeoutMs`.
    explicit FetchHttpTransport(int timeoutMs = 10000);
    ~FetchHttpTransport() override;
    FetchHttpTransport(const FetchHttpTransport&) = delete;
    FetchHttpTransport& operator=(const FetchHttpTransport&) = delete;

    // A page cannot wait for an answer: fails at once, saying so (use start()).
    HttpResponse get(const std::string& url) override;
    void start(const std::string& url, std::function<void(HttpResponse)> done) override;
    void cancel() override;

    // The page's answer to request `request` of transport `token` (called from JS).
    static void finish(int token, int request, HttpResponse response);

private:
    int token_;
    int timeoutMs_;
    int lastRequest_ = 0;
    bool cancelled_ = false;
    std::unordered_map<int, std::function<void(HttpResponse)>> inFlight_;
};

}  // namespace engine
