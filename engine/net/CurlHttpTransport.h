// CurlHttpTransport: GET over libcurl. Only http and https; a redirect may only keep
// the request's scheme; HTTPS certificates and host names are always verified;
// connect and total timeouts (5 s and 10 s unless a test asks for shorter ones); an
// answer body is capped so a broken server cannot fill memory.
// Lifetime: owns one curl multi handle; get() runs on one thread at a time (the
// client's worker), cancel() may come from any thread and wakes a waiting transfer
// at once, so shutdown never waits for a slow server.
#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>

#include "engine/net/HttpTransport.h"

namespace engine {

struct HttpTimeouts {
    std::chrono::milliseconds connect{5000};
    std::chrono::milliseconds total{10000};
};

class CurlHttpTransport : public HttpTransport {
public:
    // Bodies larger than this fail; the game's answers are a few bytes.
    static constexpr size_t kMaxBody = 8 * 1024 * 1024;

    // A transport with these timeouts.
    explicit CurlHttpTransport(HttpTimeouts timeouts = {});
    ~CurlHttpTransport() override;
    CurlHttpTransport(const CurlHttpTransport&) = delete;
    CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

    HttpResponse get(const std::string& url) override;
    void cancel() override;

private:
    HttpTimeouts timeouts_;
    void* multi_ = nullptr;  // CURLM*, kept out of this header so includers need no curl
    std::atomic<bool> cancelled_{false};
};

}  // namespace engine
