// HttpTransport: how HttpClient's worker performs one GET. The curl transport talks to
// the network; tests and the headless host answer from a table instead; in a browser,
// where nothing may block, the fetch transport answers later through start().
// Lifetime: owned by one HttpClient; get() runs on its worker thread (or the main
// thread for an inline client), start() on the main thread, cancel() may come from any
// thread. No answer is handed on after cancel().
#pragma once
#include <functional>
#include <string>

#include "engine/net/HttpResponse.h"

namespace engine {

class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Performs one GET and blocks until the answer, a failure or cancel().
    virtual HttpResponse get(const std::string& url) = 0;
    // Starts one GET and calls `done` with the answer on the main thread; by default at
    // once, through get().
    // NOLINTNEXTLINE(performance-unnecessary-value-param): overrides keep `done` until the answer comes
    virtual void start(const std::string& url, std::function<void(HttpResponse)> done) { done(get(url)); }
    // Aborts the transfer in progress at once and makes every later get() fail.
    virtual void cancel() = 0;
};

}  // namespace engine
