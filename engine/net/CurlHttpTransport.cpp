/*
 * Runs one blocking GET on a curl multi handle, whose wait another thread can end early. get()
 * makes an easy handle per request, drives it until it finishes or cancelled_ is set, reads the
 * outcome, frees the handle and turns the outcome into an HttpResponse. collect() gathers the body
 * in a Sink on get()'s stack. cancelled_ is not reset, so after cancel() later calls fail without
 * starting a transfer.
 */
#include "engine/net/CurlHttpTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace engine {
namespace {

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// "http" or "https" for an allowed URL, "" for anything else.
std::string schemeOf(const std::string& url) {
    // The scheme is all text before the first "://", in lower case, so HTTPS passes as https,
    // while text that merely holds a URL further in is refused.
    const size_t colon = url.find("://");
    if (colon == std::string::npos) return {};
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme == "http" || scheme == "https" ? scheme : std::string();
}

struct Sink {
    std::string body;
    bool tooLarge = false;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
    Sink& sink = *static_cast<Sink*>(user);
    const size_t n = size * count;
    // Checked before appending and against all chunks so far: a body of exactly 8388608 bytes
    // passes, one byte more does not.
    if (sink.body.size() + n > CurlHttpTransport::kMaxBody) {
        sink.tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    sink.body.append(data, n);
    return n;
}

HttpResponse failure(const std::string& url, std::string error) {
    HttpResponse r;
    r.url = url;
    r.failed = true;
    r.error = std::move(error);
    return r;
}

}  // namespace

CurlHttpTransport::CurlHttpTransport(HttpTimeouts timeouts) : timeouts_(timeouts) {
    initCurlOnce();
    multi_ = curl_multi_init();
}

CurlHttpTransport::~CurlHttpTransport() {
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlHttpTransport::cancel() {
    // Set before the wake-up, so the loop in get() sees it when the poll returns.
    cancelled_ = true;
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

HttpResponse CurlHttpTransport::get(const std::string& url) {
    const std::string scheme = schemeOf(url);
    if (scheme.empty()) return failure(url, "only http and https URLs are allowed");
    if (cancelled_) return failure(url, "cancelled");
    CURLM* multi = static_cast<CURLM*>(multi_);
    CURL* easy = multi ? curl_easy_init() : nullptr;
    if (!easy) return failure(url, "curl could not start");

    // The easy handle keeps pointers to sink and errorText, so it must be cleaned up before they
    // go out of scope.
    Sink sink;
    // Zeroed because curl may leave it untouched; an empty text selects curl_easy_strerror below.
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, scheme.c_str());
    // Redirects may move the request, never to another scheme (no https -> http).
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, scheme.c_str());
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts_.connect.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts_.total.count()));
    // Keeps curl from using signals for timeouts, which do not mix with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
#ifdef CURLOPT_QUICK_EXIT
    // Lets a cancelled transfer drop a name lookup still running instead of joining it.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
#endif
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Tressaly/1.0");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);

    curl_multi_add_handle(multi, easy);
    int running = 1;
    while (!cancelled_) {
        if (curl_multi_perform(multi, &running) != CURLM_OK || running == 0) break;
        // Returns on socket activity, a wake-up or after a second; a wake-up sent just before the
        // poll is kept and ends it at once.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);  // cancel() wakes it early
    }
    CURLcode result = CURLE_OK;
    bool done = false;
    int queued = 0;
    // Read before the handle is removed, since removal discards its queued message.
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) {
            result = msg->data.result;
            done = true;
        }
    }
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);

    if (!done) return failure(url, cancelled_ ? "cancelled" : "transfer did not finish");
    // Tested before result, which in this case is just curl's general write error.
    if (sink.tooLarge) return failure(url, "answer too large");
    if (result != CURLE_OK)
        return failure(url, errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(result)));
    HttpResponse r;
    r.url = url;
    r.statusCode = static_cast<int>(status);
    r.body = std::move(sink.body);
    // An error status such as 404 is marked failed but keeps its code and body.
    if (r.statusCode < 200 || r.statusCode > 299) {
        r.failed = true;
        r.error = "HTTP status " + std::to_string(r.statusCode);
    }
    return r;
}

}  // namespace engine
