/*
 * Serves canned replies, with one mutex guarding the table, the catch-all, the cancel flag and the
 * request log. The setters store finished HttpResponse values, and get() copies one out. Its order
 * of choice is fixed: cancellation wins, then an entry for the exact URL, then the catch-all, then
 * a failure.
 */
#include "engine/net/RecordingHttpTransport.h"

namespace engine {
namespace {

HttpResponse made(int statusCode, std::string body) {
    HttpResponse r;
    r.statusCode = statusCode;
    r.body = std::move(body);
    // A 404 becomes a failure reading "HTTP status 404" but keeps its body; a 204 passes as a
    // success.
    if (statusCode < 200 || statusCode > 299) {
        r.failed = true;
        r.error = "HTTP status " + std::to_string(statusCode);
    }
    return r;
}

}  // namespace

void RecordingHttpTransport::answer(const std::string& url, int statusCode, std::string body) {
    std::lock_guard lock(mutex_);
    table_[url] = made(statusCode, std::move(body));
}

void RecordingHttpTransport::fail(const std::string& url, std::string error) {
    std::lock_guard lock(mutex_);
    HttpResponse r;
    r.failed = true;
    r.error = std::move(error);
    table_[url] = std::move(r);
}

void RecordingHttpTransport::answerOthers(int statusCode, std::string body) {
    std::lock_guard lock(mutex_);
    answerOthers_ = true;
    others_ = made(statusCode, std::move(body));
}

HttpResponse RecordingHttpTransport::get(const std::string& url) {
    std::lock_guard lock(mutex_);
    // Logged before the cancel check, so URLs asked for after cancel() still appear in requests().
    requests_.push_back(url);
    HttpResponse r;
    if (cancelled_) {
        r.failed = true;
        r.error = "cancelled";
    } else if (auto found = table_.find(url); found != table_.end()) {
        r = found->second;
    } else if (answerOthers_) {
        r = others_;
    } else {
        r.failed = true;
        r.error = "no answer set for this URL";
    }
    // Stored answers carry no URL of their own, so it is filled in per request.
    r.url = url;
    return r;
}

void RecordingHttpTransport::cancel() {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
}

std::vector<std::string> RecordingHttpTransport::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

}  // namespace engine
