/*
 * Runs GETs through the browser's fetch and finds the way back to the caller by two integers, a
 * transport token and a request number. start() files the callback in inFlight_ and calls into the
 * page; the page copies the answer into the program's memory and calls tressaly_fetch_done(),
 * which builds the response and passes it to finish(). Since numbers and not pointers cross to the
 * page, an answer that comes after cancel() or destruction finds no entry and is dropped.
 */
#include "engine/net/web/FetchHttpTransport.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string_view>

namespace engine {
namespace {

// Live transports by token, so an answer for a transport that is gone is dropped.
std::unordered_map<int, FetchHttpTransport*>& live() {
    static std::unordered_map<int, FetchHttpTransport*> transports;
    return transports;
}

int nextToken() {
    static int last = 0;
    // Counting up means a new transport does not take over the token of a destroyed one, whose
    // answers may still be on their way.
    return ++last;
}

bool isWebUrl(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

// The page side: one AbortController per request, by transport token and request number.
EM_JS(void, fetch_start, (int token, int request, const char* url, int timeoutMs, int maxBody), {
    const all = Module.tressalyFetch || (Module.tressalyFetch = new Map());
    let mine = all.get(token);
    if (!mine) {
        mine = new Map();
        all.set(token, mine);
    }
    const ctl = new AbortController();
    mine.set(request, ctl);
    const target = UTF8ToString(url);
    const scheme = target.slice(0, target.indexOf(':') + 1);
    let timedOut = false;
    const timer = setTimeout(() => { timedOut = true; ctl.abort(); }, timeoutMs);
    const done = (status, bytes, error) => {
        clearTimeout(timer);
        if (mine.get(request) !== ctl) return;  // cancelled: nobody is waiting
        mine.delete(request);
        const body = _malloc(bytes ? bytes.length + 1 : 1);
        if (bytes) HEAPU8.set(bytes, body);
        const size = lengthBytesUTF8(error) + 1;
        const text = _malloc(size);
        stringToUTF8(error, text, size);
        _tressaly_fetch_done(token, request, status, body, bytes ? bytes.length : 0, text);
        _free(body);
        _free(text);
    };
    fetch(target, {method: 'GET', credentials: 'omit', cache: 'no-store', redirect: 'follow', signal: ctl.signal})
        .then((r) => {
            if (r.url && !r.url.startsWith(scheme)) {
                done(0, null, 'redirected to another scheme');
                ctl.abort();
                return;
            }
            if (Number(r.headers.get('content-length') || 0) > maxBody) {
                // A declared length over the cap fails before the body is read. A missing header
                // counts as 0 and passes here, so the size is checked again once the body has
                // arrived.
                done(r.status, null, 'answer too large');
                ctl.abort();
                return;
            }
            return r.arrayBuffer().then((b) => {
                if (b.byteLength > maxBody) done(r.status, null, 'answer too large');
                else done(r.status, new Uint8Array(b), "");
            });
        })
        .catch((e) => done(0, null, timedOut ? 'timed out' : String((e && e.message) || e)));
});

EM_JS(void, fetch_cancel_all, (int token), {
    const all = Module.tressalyFetch;
    const mine = all && all.get(token);
    if (!mine) return;
    all.delete(token);
    mine.forEach((ctl) => ctl.abort());
});

}  // namespace

// Both buffers belong to the page, which frees them when this returns, so body and error are
// copied. The body goes by its size, which lets it contain zero bytes; the error ends at its
// terminator.
extern "C" EMSCRIPTEN_KEEPALIVE void tressaly_fetch_done(int token, int request, int status, const uint8_t* body,
                                                         int size, const char* error) {
    HttpResponse r;
    r.statusCode = status;
    r.body.assign(reinterpret_cast<const char*>(body), static_cast<size_t>(size));
    r.error = error;
    // An error from the page takes precedence over the status text. Failure then follows from the
    // error alone, so status 200 with "answer too large" still fails.
    if (r.error.empty() && (status < 200 || status > 299)) r.error = "HTTP status " + std::to_string(status);
    r.failed = !r.error.empty();
    FetchHttpTransport::finish(token, request, std::move(r));
}

FetchHttpTransport::FetchHttpTransport(int timeoutMs) : token_(nextToken()), timeoutMs_(timeoutMs) {
    live()[token_] = this;
}

FetchHttpTransport::~FetchHttpTransport() {
    // Aborts the page's requests while the token is still registered; after the erase, finish() no
    // longer finds this transport.
    cancel();
    live().erase(token_);
}

HttpResponse FetchHttpTransport::get(const std::string&) {
    HttpResponse r;
    r.failed = true;
    r.error = "a page cannot wait for an answer";
    return r;
}

void FetchHttpTransport::start(const std::string& url, std::function<void(HttpResponse)> done) {
    if (cancelled_ || !isWebUrl(url)) {
        HttpResponse r;
        r.failed = true;
        r.error = cancelled_ ? "cancelled" : "only http and https are allowed";
        // A refusal is answered before start() returns, so callers must cope with the callback
        // running inside their own call.
        done(std::move(r));
        return;
    }
    const int request = ++lastRequest_;
    inFlight_.emplace(request, std::move(done));
    fetch_start(token_, request, url.c_str(), timeoutMs_, static_cast<int>(kMaxBody));
}

void FetchHttpTransport::cancel() {
    if (cancelled_) return;
    cancelled_ = true;
    fetch_cancel_all(token_);
    // The aborted fetches reject later, and by then finish() finds no callback here to run.
    inFlight_.clear();
}

void FetchHttpTransport::finish(int token, int request, HttpResponse response) {
    auto t = live().find(token);
    if (t == live().end()) return;
    auto found = t->second->inFlight_.find(request);
    if (found == t->second->inFlight_.end()) return;
    // The callback is moved out and its entry erased before it runs, because it may start another
    // request and change inFlight_. Nothing of the transport is touched after the call.
    std::function<void(HttpResponse)> done = std::move(found->second);
    t->second->inFlight_.erase(found);
    done(std::move(response));
}

}  // namespace engine
