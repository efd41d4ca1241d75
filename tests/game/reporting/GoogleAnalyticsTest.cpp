/*
 * Checks the hits that screens send to the collector, from the query text to the logged answer.
 * The first tests call hitQuery and hitUrl directly; the others run the game against a local HTTP
 * server through the real curl transport. Those follow a fixed order: the harness first, then the
 * shared client and the settings, and only then the launch, since the title screen sends its hit
 * as it opens. Requests travel outside the frame loop, so a test waits for the server and then
 * runs frames to have the answer delivered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/CurlHttpTransport.h"
#include "engine/net/HttpClient.h"
#include "game/screens/MainScreen.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/game/shell/GameHarness.h"

namespace {

// The whole query for the title screen in a 768 by 1024 window with the id UA-TEST-1. Other tests
// reuse it, so they must keep to that window and id. The id appears twice, alone in tid and after
// "Tressaly" in cid.
constexpr const char* kExpectedQuery =
    "v=1&ul=en-us&t=appview&sr=768x1024&an=Tressaly&a=448166238&tid=UA-TEST-1&aid=com.plumwick.tressaly"
    "&cid=TressalyUA-TEST-1&_u=.sB&av=1.0.0&_v=ma1b3&cd=Tressaly_MainScreen&qt=2500&z=185";

// The query's fields, in order.
std::vector<std::pair<std::string, std::string>> fields(const std::string& query) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t at = 0;
    // The <= lets a trailing '&' count as one last empty field, and an empty query as a single
    // empty one, so a stray separator shows up as a wrong count. The loop ends because after the
    // last field `at` becomes size + 1.
    while (at <= query.size()) {
        // find gives npos when no '&' is left, and min turns that into the end of the query.
        const size_t end = std::min(query.find('&', at), query.size());
        const std::string field = query.substr(at, end - at);
        const size_t eq = field.find('=');
        out.emplace_back(field.substr(0, eq), eq == std::string::npos ? "" : field.substr(eq + 1));
        at = end + 1;
    }
    return out;
}

// Only the screen, the window and the tracking id change a hit: the other fields keep the
// collector's fixed layout and order, the window is counted in whole pixels (cut, not
// rounded), and the client id follows the tracking id.
TEST(GoogleAnalytics, AHitChangesOnlyByItsScreenWindowAndTrackingId) {
    EXPECT_EQ(GoogleAnalytics::hitQuery("Tressaly_MainScreen", {768, 1024}, "UA-TEST-1"), kExpectedQuery);
    struct Case {
        const char* screen;
        engine::Size window;
        const char* tracking;
        const char* sr;
    };
    const Case cases[] = {
        {"Tressaly_SpaView", {1536, 2048}, "UA-TEST-1", "1536x2048"},
        {"Tressaly_LevelScreen", {767.9f, 1023.5f}, "UA-9", "767x1023"},
    };
    const auto fixed = fields(kExpectedQuery);
    for (const Case& c : cases) {
        const auto got = fields(GoogleAnalytics::hitQuery(c.screen, c.window, c.tracking));
        // Has to stop the test on a mismatch, because the loop uses the same index for both lists.
        ASSERT_EQ(got.size(), fixed.size()) << c.screen;
        for (size_t i = 0; i < got.size(); ++i) {
            const std::string& key = fixed[i].first;
            EXPECT_EQ(got[i].first, key) << c.screen;
            // Four keys take their value from the case. Any other key must equal the expected
            // query's field at the same place, so a change in order or in a fixed value fails too.
            const std::string want = key == "cd"    ? c.screen
                                     : key == "sr"  ? c.sr
                                     : key == "tid" ? c.tracking
                                     : key == "cid" ? std::string("Tressaly") + c.tracking
                                                    : fixed[i].second;
            EXPECT_EQ(got[i].second, want) << c.screen << " " << key;
        }
    }
}

TEST(GoogleAnalytics, OffUnlessBothSettingsAreGivenAndHttpsByDefault) {
    GameHarness game;
    EXPECT_FALSE(GoogleAnalytics::enabled());
    EXPECT_EQ(GoogleAnalytics::hitUrl("Tressaly_MainScreen", {768, 1024}), "");
    // A host without a tracking id must leave reporting off. The next call gives the host with a
    // trailing slash, and the URL must still have just one slash before "collect".
    GoogleAnalytics::setSettings("collect.example.org", "");
    EXPECT_FALSE(GoogleAnalytics::enabled());
    GoogleAnalytics::setSettings("collect.example.org/", "UA-TEST-1");
    EXPECT_EQ(GoogleAnalytics::hitUrl("Tressaly_MainScreen", {768, 1024}),
              std::string("https://collect.example.org/collect?") + kExpectedQuery);
}

// Runs frames until every request has had its answer delivered, waiting on each answer
// itself rather than on a fixed poll; false when one never came.
bool deliverAnswers(GameHarness& game) {
    engine::HttpClient& client = engine::HttpClient::shared();
    while (client.pendingCount() > 0) {
        // Waiting only tells that an answer has come in. It is the frame after it that delivers
        // the answer and brings the pending count down, so the loop needs both.
        if (!client.waitForAnswer(std::chrono::seconds(10))) return false;
        game.frame();
    }
    return true;
}

// Whatever the collector answers, the hit went out in the fixed layout, the answer is
// logged on the main thread, and only a failure is a warning; the game goes on.
TEST(GoogleAnalytics, EachAnswerIsLoggedAndOnlyAFailureWarns) {
    struct Case {
        int status;
        std::vector<const char*> logged;
        const char* notLogged;
        bool warns;
    };
    const Case cases[] = {
        {200, {"POST test1 completed", "response code: 200", "response code: HTTP Status Code: 200, tag = POST test1",
               "Success. Thank You"}, "response failed", false},
        {503, {"POST test1 completed", "response code: 503", "response failed"}, "Success. Thank You", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // Declared before the harness so that it outlives it, and the server is still there while
        // the game shuts down.
        LocalHttpServer server([&c](const std::string&) { return LocalHttpServer::reply(c.status, "GIF89a"); });
        GameHarness game;
        engine::HttpClient::setShared(std::make_unique<engine::HttpClient>(std::make_unique<engine::CurlHttpTransport>()));
        // A scheme given in the setting is kept, which lets the test use plain http. Without one
        // the URL would start with https, as the test above shows.
        GoogleAnalytics::setSettings("http://127.0.0.1:" + std::to_string(server.port()), "UA-TEST-1");
        const uint64_t mark = engine::Log::sequence();
        game.launchToTitle();
        ASSERT_TRUE(server.waitForRequests(1));
        EXPECT_EQ(server.requestLines()[0], std::string("GET /collect?") + kExpectedQuery + " HTTP/1.1");
        // The server having seen the request doesn't mean the game has seen the answer. The log
        // lines checked below are written only once the answer is delivered.
        ASSERT_TRUE(deliverAnswers(game));
        for (const char* line : c.logged) EXPECT_TRUE(engine::Log::containsSince(mark, line)) << line;
        EXPECT_FALSE(engine::Log::containsSince(mark, c.notLogged));
        bool warned = false;
        // Only warnings from the "analytics" source count, so a problem logged by another part of
        // the game can't decide the result.
        for (const engine::LogEntry& e : engine::Log::problemsSince(mark))
            warned = warned || (e.source == "analytics" && e.level == engine::LogLevel::Warning);
        EXPECT_EQ(warned, c.warns);
        EXPECT_NE(game.screen<MainScreen>(), nullptr);  // the game goes on
    }
}

// A huge answer is logged as its size and a short prefix (printable, the rest as dots),
// not written out whole.
TEST(GoogleAnalytics, AHugeAnswerIsLoggedAsItsSizeAndAShortPrefix) {
    // The prefix is 8 bytes long, 6 letters and 2 control characters, so the body comes to exactly
    // 8 * 1024 * 1024 = 8388608 bytes. The two control characters are the two dots in the expected
    // log line.
    const std::string body = std::string("GIF89a\x01\x02") + std::string(8 * 1024 * 1024 - 8, 'x');  // the most an answer may be
    LocalHttpServer server([&body](const std::string&) { return LocalHttpServer::reply(200, body); });
    GameHarness game;
    engine::HttpClient::setShared(std::make_unique<engine::HttpClient>(std::make_unique<engine::CurlHttpTransport>()));
    GoogleAnalytics::setSettings("http://127.0.0.1:" + std::to_string(server.port()), "UA-TEST-1");
    const uint64_t mark = engine::Log::sequence();
    // Capturing starts before launch and ends after delivery, so a body written to standard output
    // at any point in between would break the 4096-byte limit.
    testing::internal::CaptureStdout();
    game.launchToTitle();
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(deliverAnswers(game));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_LT(out.size(), 4096u) << "the answer went to standard output";
    std::string line;
    for (const std::string& l : engine::Log::linesSince(mark))
        if (l.find("dump data") != std::string::npos) line = l;
    EXPECT_NE(line.find("8388608 bytes: GIF89a..xxxx"), std::string::npos) << line;
    EXPECT_LT(line.size(), 200u);
}

TEST(GoogleAnalytics, TheHubReportsItselfOnce) {
    LocalHttpServer server([](const std::string&) { return LocalHttpServer::reply(200, "GIF89a"); });
    GameHarness game;
    engine::HttpClient::setShared(std::make_unique<engine::HttpClient>(std::make_unique<engine::CurlHttpTransport>()));
    GoogleAnalytics::setSettings("http://127.0.0.1:" + std::to_string(server.port()), "UA-TEST-1");
    game.launchToTitle();
    ASSERT_TRUE(server.waitForRequests(1));
    game.run(1.0f);
    game.tap(GameHarness::centreOf(game.screen<MainScreen>()->playButton()));
    game.run(1.6f);
    ASSERT_TRUE(server.waitForRequests(2));
    // Request 0 is the title's, so the hub's is number 1. The '&' on both sides makes the match
    // cover the whole value of the field.
    EXPECT_NE(server.requestLines()[1].find("&cd=Tressaly_LevelScreen&"), std::string::npos);
    // Gives a repeated hit time to arrive. Without the wait, a count of 2 would only show that a
    // third request hadn't come yet.
    game.run(0.5f);
    EXPECT_EQ(server.requestLines().size(), 2u);
}

}  // namespace
