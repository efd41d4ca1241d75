// RecordingHttpTransport: answers GETs from a table set up by a test or the headless
// host, and records every URL asked for.
// Lifetime: owned by its HttpClient; a test keeps a raw pointer to it for as long as
// that client lives. Thread-safe: the table is set on the main thread while the
// worker reads it.
#pragma once
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace engine {

class RecordingHttpTransport : public HttpTransport {
public:
    // Answers `url` with this status and body from now on.
    void answer(const std::string& url, int statusCode, std::string body);
    // Makes `url` fail with this error from now on.
    void fail(const std::string& url, std::string error);
    // Answers every URL not in the table with this status and body (default: a failure).
    void answerOthers(int statusCode, std::string body);

    HttpResponse get(const std::string& url) override;
    void cancel() override;

    // Every URL asked for so far, in order.
    std::vector<std::string> requests() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, HttpResponse> table_;
    bool answerOthers_ = false;
    HttpResponse others_;
    bool cancelled_ = false;
    std::vector<std::string> requests_;
};

}  // namespace engine
