// The client against a real server on 127.0.0.1 that each test starts; answers are
// real network events, so waits poll with bounded deadlines.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "LocalHttpServer.h"
#include "engine/base/Log.h"
#include "engine/net/CurlHttpTransport.h"
#include "engine/net/HttpClient.h"
#include "engine/net/RecordingHttpTransport.h"
#include "tests/engine/base/LogCheck.h"

using namespace engine;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// Counts its own destruction, to see when a request lets go of its callback target.
struct Target : Ref {
    // The flag belongs to the caller and is held by reference, so it has to outlive the object:
    // the destructor writes to it.
    explicit Target(bool& gone) : gone_(gone) {}
    ~Target() override { gone_ = true; }
    bool& gone_;
};

// Dispatches like the frame loop until the answer arrives or the deadline passes.
std::optional<HttpResponse> awaitAnswer(HttpClient& client, const std::optional<HttpResponse>& slot,
                                        std::chrono::milliseconds limit = 5000ms) {
    // The slot is the caller's own variable, which its callback fills from inside
    // dispatchResponses() on this same thread, so reading it needs no lock. A steady clock keeps
    // the deadline independent of changes to the wall clock.
    const auto deadline = Clock::now() + limit;
    while (!slot && Clock::now() < deadline) {
        client.dispatchResponses();
        std::this_thread::sleep_for(2ms);
    }
    // After a timeout this is an empty optional, so callers wrap the call in ASSERT_TRUE and a
    // lost answer fails the test instead of hanging it.
    return slot;
}

// A port with nothing listening on it.
int closedPort() {
    // The zeroed address leaves the port at 0, which makes the kernel pick a free one. The socket
    // is bound but never listens, and it is closed before the number is returned, so a connection
    // to that port is refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0) << "no free port to close";
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    // The kernel reports the port in network byte order, while URLs need the host's number.
    return ntohs(addr.sin_port);
}

// A long query with dots, dashes and underscores, compared whole against the request line to show
// that the client sends it unchanged.
const char* kQuery =
    "/collect?v=1&ul=en-us&t=appview&sr=768x1024&an=Tressaly&a=448166238&tid=UA-1-1"
    "&aid=com.plumwick.tressaly&cid=TressalyUA-1-1&_u=.sB&av=1.0.0&_v=ma1b3&cd=Tressaly_MainScreen&qt=2500&z=185";

}  // namespace

// Checks the full round trip: the request line as the server saw it, then an answer that stays
// undelivered until this thread dispatches.
TEST(HttpClient, ExactRequestAndAnswerOnTheDispatchingThread) {
    LocalHttpServer server([](const std::string&) { return LocalHttpServer::reply(200, "ok body"); });
    HttpClient client(std::make_unique<CurlHttpTransport>());
    std::optional<HttpResponse> got;
    std::thread::id ranOn;
    bool gone = false;
    // The temporary RefPtr is handed over with the request and the test keeps none of its own, so
    // `gone` turns true exactly when the client drops its last reference.
    client.get(server.url(kQuery), "POST test1", [&](const HttpResponse& r) {
        got = r;
        ranOn = std::this_thread::get_id();
    }, RefPtr<Ref>(new Target(gone)));

    // Seeing the request at the server first means the answer is already being produced, so the
    // pause below gives it time to reach the client and wait there.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.requestLines()[0], std::string("GET ") + kQuery + " HTTP/1.1");
    // Answered or not, nothing is delivered behind the main thread's back.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(got);
    EXPECT_FALSE(gone);  // the request holds its target

    ASSERT_TRUE(awaitAnswer(client, got));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(got->statusCode, 200);
    EXPECT_EQ(got->body, "ok body");
    EXPECT_EQ(got->tag, "POST test1");
    EXPECT_FALSE(got->failed);
    EXPECT_TRUE(got->error.empty());
    EXPECT_TRUE(gone);  // released once delivered
    EXPECT_EQ(client.pendingCount(), 0u);
}

// Runs one client through a table of URLs that must all end in a failed answer with an error text,
// whether the cause is the network, the status, a redirect or the scheme.
TEST(HttpClient, FailuresEndInAFailedAnswerWithinTheTimeouts) {
    int port = 0;
    // The route captures `port` by reference because the number exists only once the server is
    // constructed. It is assigned before the first request is made, so the redirects carry the
    // real port.
    LocalHttpServer server([&](const std::string& line) -> std::string {
        const std::string self = "127.0.0.1:" + std::to_string(port);
        if (line.find("/silent") != std::string::npos) return "";
        if (line.find("/missing") != std::string::npos) return LocalHttpServer::reply(404, "no");
        if (line.find("/to-https") != std::string::npos)
            return LocalHttpServer::reply(302, "", "Location: https://" + self + "/secure\r\n");
        if (line.find("/to-ftp") != std::string::npos)
            return LocalHttpServer::reply(302, "", "Location: ftp://" + self + "/file\r\n");
        return LocalHttpServer::reply(200, "fine");
    });
    port = server.port();
    // `connections`: how many times the client may reach the server for that URL; a
    // followed cross-scheme redirect would come back to the same server once more.
    struct Case { std::string url; int status; size_t connections; };
    // A real HTTP error keeps its status, so /missing reports 404 and still counts as failed. The
    // other rows end with status 0, the refused redirects included: their 302 is not passed on.
    // The closed port is picked while the server holds its own, so the two differ.
    const Case cases[] = {
        {"http://127.0.0.1:" + std::to_string(closedPort()) + "/refused", 0, 0},
        {server.url("/silent"), 0, 1},
        {server.url("/missing"), 404, 1},
        {server.url("/to-https"), 0, 1},
        {server.url("/to-ftp"), 0, 1},
        {"ftp://127.0.0.1:" + std::to_string(port) + "/file", 0, 0},  // not http or https
        {"file:///etc/passwd", 0, 0},
    };
    // Short limits let the /silent row, which the server never answers, finish well inside the 2 s
    // bound below.
    HttpClient client(std::make_unique<CurlHttpTransport>(HttpTimeouts{300ms, 700ms}));
    for (const Case& c : cases) {
        std::optional<HttpResponse> got;
        // All rows share one server and its counter only grows, so each row compares the
        // difference. For example /missing starts at 1, left by /silent, and must end at 2.
        const size_t before = server.connections();
        const auto start = Clock::now();
        client.get(c.url, "t", [&](const HttpResponse& r) { got = r; });
        ASSERT_TRUE(awaitAnswer(client, got)) << c.url;
        EXPECT_LT(Clock::now() - start, 2s) << c.url;
        EXPECT_TRUE(got->failed) << c.url;
        EXPECT_FALSE(got->error.empty()) << c.url;
        EXPECT_EQ(got->statusCode, c.status) << c.url;
        std::this_thread::sleep_for(20ms);  // a wrongly followed redirect would connect by now
        EXPECT_EQ(server.connections() - before, c.connections) << c.url << ": " << got->error;
    }
}

// The counterpart to the refused redirects: http to http is followed, and the caller sees only the
// final answer.
TEST(HttpClient, FollowsRedirectsWithinTheScheme) {
    int port = 0;
    LocalHttpServer server([&](const std::string& line) {
        // As above, `port` is read when a request arrives, by which time it has been assigned.
        if (line.find("/old") != std::string::npos)
            return LocalHttpServer::reply(302, "", "Location: http://127.0.0.1:" + std::to_string(port) + "/new\r\n");
        return LocalHttpServer::reply(200, "moved here");
    });
    port = server.port();
    HttpClient client(std::make_unique<CurlHttpTransport>());
    std::optional<HttpResponse> got;
    client.get(server.url("/old"), "r", [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(awaitAnswer(client, got));
    EXPECT_EQ(got->statusCode, 200);
    EXPECT_EQ(got->body, "moved here");
    // One line for /old and one for /new.
    EXPECT_EQ(server.requestLines().size(), 2u);
}

// The server holds the first request open, so the second stays queued behind it. Shutdown has to
// deal with both, and with a request made afterwards.
TEST(HttpClient, ShutdownWithARequestInFlightIsQuickAndDeliversNothing) {
    LocalHttpServer server([](const std::string&) { return std::string(); });  // never answers
    HttpClient client(std::make_unique<CurlHttpTransport>());  // default 5 s / 10 s timeouts
    bool called = false;
    bool gone = false;
    client.get(server.url("/slow"), "a", [&](const HttpResponse&) { called = true; }, RefPtr<Ref>(new Target(gone)));
    client.get(server.url("/queued"), "b", [&](const HttpResponse&) { called = true; });
    // Without this wait, shutdown could run before the first request had left, and nothing would
    // be in flight.
    ASSERT_TRUE(server.waitForRequests(1));

    const auto start = Clock::now();
    client.shutdown();
    // Far below the default timeouts, so shutdown must abort the transfer and cannot be waiting
    // for it to expire.
    EXPECT_LT(Clock::now() - start, 1s);
    // The target is released even though its callback never ran.
    EXPECT_TRUE(gone);
    EXPECT_EQ(client.dispatchResponses(), 0u);
    // Only problems logged after this mark count, so the late request alone must account for the
    // single warning.
    const uint64_t mark = Log::sequence();
    client.get(server.url("/late"), "c", [&](const HttpResponse&) { called = true; });
    EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{"warning net"});
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(client.dispatchResponses(), 0u);
    EXPECT_FALSE(called);
    EXPECT_EQ(server.requestLines().size(), 1u);  // the queued and the late request never went out
}

TEST(HttpClient, TableTransportInlineDeliversAtTheNextDispatch) {
    auto table = std::make_unique<RecordingHttpTransport>();
    // Ownership moves into the client, so this raw pointer is valid only as long as the client
    // lives.
    RecordingHttpTransport* transport = table.get();
    transport->answer("http://a/hit", 200, "yes");
    transport->fail("http://a/down", "host unreachable");
    HttpClient client(std::move(table), HttpClient::Mode::Inline);

    std::vector<HttpResponse> got;
    auto keep = [&](const HttpResponse& r) { got.push_back(r); };
    client.get("http://a/hit", "one", keep);
    client.get("http://a/down", "two", keep);
    // This URL was given neither an answer nor a failure, and the transport reports it as failed.
    // Its callback calls back into the client during a dispatch, so the client must accept new
    // requests while it is delivering.
    client.get("http://a/unknown", "three", [&](const HttpResponse& r) {
        got.push_back(r);
        client.get("http://a/hit", "four", keep);  // made from a callback: next dispatch
    });
    EXPECT_TRUE(got.empty());
    // Three, not four: the request made inside the third callback is left for the next pass, which
    // keeps a callback that always asks again from trapping the dispatch.
    EXPECT_EQ(client.dispatchResponses(), 3u);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].body, "yes");
    EXPECT_FALSE(got[0].failed);
    EXPECT_EQ(got[1].error, "host unreachable");
    EXPECT_TRUE(got[2].failed);
    EXPECT_EQ(got[2].tag, "three");
    EXPECT_EQ(client.dispatchResponses(), 1u);
    EXPECT_EQ(got.back().tag, "four");
    // The transport records failed and unknown URLs too, in the order they were asked for.
    EXPECT_EQ(transport->requests(),
              (std::vector<std::string>{"http://a/hit", "http://a/down", "http://a/unknown", "http://a/hit"}));
}

// With no client installed, shared() still returns a usable one whose requests fail. A single
// dispatch is enough here, with no waiting.
TEST(HttpClient, SharedIsOfflineUntilInstalled) {
    HttpClient::setShared(nullptr);
    std::optional<HttpResponse> got;
    HttpClient::shared().get("http://127.0.0.1:1/x", "t", [&](const HttpResponse& r) { got = r; });
    HttpClient::shared().dispatchResponses();
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->failed);

    auto client = std::make_unique<HttpClient>(std::make_unique<RecordingHttpTransport>());
    HttpClient* raw = client.get();
    HttpClient::setShared(std::move(client));
    EXPECT_EQ(&HttpClient::shared(), raw);
    // The shared client is global to the process, so it is reset here for the tests that follow.
    HttpClient::setShared(nullptr);
}

// A transport that cannot block, like the browser's fetch: start() keeps the request
// and the test answers it later; cancel() drops what is in flight, as fetch aborts.
class LaterTransport : public HttpTransport {
public:
    HttpResponse get(const std::string&) override { return {}; }
    void start(const std::string& url, std::function<void(HttpResponse)> done) override {
        waiting.emplace_back(url, std::move(done));
    }
    void cancel() override { cancelled = true; }
    // Answers the oldest request, as the page's event loop would between frames.
    void answerFirst(int status, const std::string& body) {
        // The entry is moved out and erased before the callback runs, so a callback that starts
        // another request can append to the list without disturbing this one. The list must not be
        // empty.
        auto [url, done] = std::move(waiting.front());
        waiting.erase(waiting.begin());
        HttpResponse r;
        r.statusCode = status;
        r.body = body;
        // A cancelled request is still taken off the list, but its callback is never called.
        if (!cancelled) done(r);
    }
    // Oldest first, in the order start() was called.
    std::vector<std::pair<std::string, std::function<void(HttpResponse)>>> waiting;
    // Never reset, so a cancelled transport stays silent for good. Entries already waiting remain
    // in the list.
    bool cancelled = false;
};

// Inline mode with a transport that answers after start() has returned: the answer must still wait
// for a dispatch, and the request must not be started twice.
TEST(HttpClient, InlineAnswersThatComeLaterArriveAtALaterDispatch) {
    auto later = std::make_unique<LaterTransport>();
    LaterTransport* transport = later.get();
    HttpClient client(std::move(later), HttpClient::Mode::Inline);
    bool gone = false;
    std::vector<HttpResponse> got;
    client.get("http://a/hit", "one", [&](const HttpResponse& r) { got.push_back(r); }, makeRef<Target>(gone));
    EXPECT_EQ(client.dispatchResponses(), 0u);  // started, not answered
    ASSERT_EQ(transport->waiting.size(), 1u);
    EXPECT_EQ(transport->waiting[0].first, "http://a/hit");
    EXPECT_EQ(client.dispatchResponses(), 0u);  // started once only
    EXPECT_EQ(transport->waiting.size(), 1u);
    transport->answerFirst(200, "yes");
    EXPECT_TRUE(got.empty());  // answers wait for the frame's dispatch
    EXPECT_FALSE(gone);
    EXPECT_EQ(client.dispatchResponses(), 1u);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].body, "yes");
    // The transport filled in only the status and body, so the tag and URL come from the client.
    EXPECT_EQ(got[0].tag, "one");
    EXPECT_EQ(got[0].url, "http://a/hit");
    EXPECT_TRUE(gone);  // the target is let go after its callback
}

// Shutdown must cancel the transport and release the target at once, and an answer arriving
// afterwards must go nowhere.
TEST(HttpClient, InlineShutdownDropsAnAnswerStillOnItsWay) {
    auto later = std::make_unique<LaterTransport>();
    LaterTransport* transport = later.get();
    HttpClient client(std::move(later), HttpClient::Mode::Inline);
    bool gone = false, called = false;
    client.get("http://a/slow", "slow", [&](const HttpResponse&) { called = true; }, makeRef<Target>(gone));
    // Makes sure the request has been handed to the transport, so that shutdown finds it under
    // way.
    client.dispatchResponses();
    client.shutdown();
    EXPECT_TRUE(transport->cancelled);
    EXPECT_TRUE(gone);
    // The transport is still owned by the client after shutdown, and its list still holds the
    // request, so this plays the late answer.
    transport->answerFirst(200, "late");
    EXPECT_EQ(client.dispatchResponses(), 0u);
    EXPECT_FALSE(called);
}
