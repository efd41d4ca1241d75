// HttpTransport: how HttpClient's worker performs one GET. The curl transport talks to
// the network; tests and the headless host answer from a table instead.
// Lifetime: owned by one HttpClient; get() runs on its worker thread (or the main
// thread for an inline client), cancel() may come from any thread.
#pragma once
#include <string>

#include "engine/net/HttpResponse.h"

namespace engine {

class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Performs one GET and blocks until the answer, a failure or cancel().
    virtual HttpResponse get(const std::string& url) = 0;
    // Aborts the transfer in progress at once and makes every later get() fail.
    virtual void cancel() = 0;
};

}  // namespace engine
