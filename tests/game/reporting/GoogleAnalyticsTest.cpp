#include <gtest/gtest.h>

#include <memory>

#include "engine/net/CurlHttpTransport.h"
#include "engine/net/HttpClient.h"
#include "game/screens/MainScreen.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/game/shell/GameHarness.h"

namespace {

constexpr const char* kExpectedQuery =
    "v=1&ul=en-us&t=appview&sr=768x1024&an=Tressaly&a=448166238&tid=UA-TEST-1&aid=com.plumwick.tressaly"
    "&cid=TressalyUA-TEST-1&_u=.sB&av=1.0.0&_v=ma1b3&cd=Tressaly_MainScreen&qt=2500&z=185";

TEST(GoogleAnalytics, QueryIsExactlyTheFixedLayout) {
    EXPECT_EQ(GoogleAnalytics::hitQuery("Tressaly_MainScreen", {768, 1024}, "UA-TEST-1"), kExpectedQuery);
}

TEST(GoogleAnalytics, OffUnlessBothSettingsAreGivenAndHttpsByDefault) {
    GameHarness game;
    EXPECT_FALSE(GoogleAnalytics::enabled());
    EXPECT_EQ(GoogleAnalytics::hitUrl("Tressaly_MainScreen", {768, 1024}), "");
    GoogleAnalytics::setSettings("collect.example.org", "");
    EXPECT_FALSE(GoogleAnalytics::enabled());
    GoogleAnalytics::setSettings("collect.example.org/", "UA-TEST-1");
    EXPECT_EQ(GoogleAnalytics::hitUrl("Tressaly_MainScreen", {768, 1024}),
              std::string("https://collect.example.org/collect?") + kExpectedQuery);
}

TEST(GoogleAnalytics, EachSceneSendsItsHitToARealServerAndLogsTheAnswer) {
    LocalHttpServer server([](const std::string&) { return LocalHttpServer::reply(200, "GIF89a"); });
    GameHarness game;
    engine::HttpClient::setShared(std::make_unique<engine::HttpClient>(std::make_unique<engine::CurlHttpTransport>()));
    GoogleAnalytics::setSettings("http://127.0.0.1:" + std::to_string(server.port()), "UA-TEST-1");
    const uint64_t mark = engine::Log::sequence();
    game.launchToTitle();
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.requestLines()[0], std::string("GET /collect?") + kExpectedQuery + " HTTP/1.1");
    // The answer comes back on the main thread within a few frames.
    for (int i = 0; i < 300 && !engine::Log::containsSince(mark, "Success. Thank You"); ++i) {
        game.frame();
        if (!engine::Log::containsSince(mark, "Success. Thank You")) usleep(2000);
    }
    EXPECT_TRUE(engine::Log::containsSince(mark, "POST test1 completed"));
    EXPECT_TRUE(engine::Log::containsSince(mark, "response code: 200"));
    EXPECT_TRUE(engine::Log::containsSince(mark, "response code: HTTP Status Code: 200, tag = POST test1"));

    // The hub reports itself too, once.
    game.run(1.0f);
    game.tap(GameHarness::centreOf(game.screen<MainScreen>()->playButton()));
    game.run(1.6f);
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_NE(server.requestLines()[1].find("&cd=Tressaly_LevelScreen&"), std::string::npos);
    game.run(0.5f);
    EXPECT_EQ(server.requestLines().size(), 2u);
}

// A huge answer is logged as its size and a short prefix (printable, the rest as dots),
// not written out whole.
TEST(GoogleAnalytics, AHugeAnswerIsLoggedAsItsSizeAndAShortPrefix) {
    const std::string body = std::string("GIF89a\x01\x02") + std::string(8 * 1024 * 1024 - 8, 'x');  // the most an answer may be
    LocalHttpServer server([&body](const std::string&) { return LocalHttpServer::reply(200, body); });
    GameHarness game;
    engine::HttpClient::setShared(std::make_unique<engine::HttpClient>(std::make_unique<engine::CurlHttpTransport>()));
    GoogleAnalytics::setSettings("http://127.0.0.1:" + std::to_string(server.port()), "UA-TEST-1");
    const uint64_t mark = engine::Log::sequence();
    testing::internal::CaptureStdout();
    game.launchToTitle();
    ASSERT_TRUE(server.waitForRequests(1));
    for (int i = 0; i < 1000 && !engine::Log::containsSince(mark, "dump data"); ++i) {
        game.frame();
        usleep(2000);
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_LT(out.size(), 4096u) << "the answer went to standard output";
    std::string line;
    for (const std::string& l : engine::Log::linesSince(mark))
        if (l.find("dump data") != std::string::npos) line = l;
    EXPECT_NE(line.find("8388608 bytes: GIF89a..xxxx"), std::string::npos) << line;
    EXPECT_LT(line.size(), 200u);
}

TEST(GoogleAnalytics, FailedAnswerIsOnlyLogged) {
    LocalHttpServer server([](const std::string&) { return LocalHttpServer::reply(503, "busy"); });
    GameHarness game;
    engine::HttpClient::setShared(std::make_unique<engine::HttpClient>(std::make_unique<engine::CurlHttpTransport>()));
    GoogleAnalytics::setSettings("http://127.0.0.1:" + std::to_string(server.port()), "UA-TEST-1");
    const uint64_t mark = engine::Log::sequence();
    game.launchToTitle();
    ASSERT_TRUE(server.waitForRequests(1));
    for (int i = 0; i < 300 && !engine::Log::containsSince(mark, "response failed"); ++i) {
        game.frame();
        usleep(2000);
    }
    EXPECT_TRUE(engine::Log::containsSince(mark, "response code: 503"));
    EXPECT_TRUE(engine::Log::containsSince(mark, "response failed"));
    EXPECT_FALSE(engine::Log::containsSince(mark, "Success. Thank You"));
    EXPECT_NE(game.screen<MainScreen>(), nullptr);  // the game goes on
}

}  // namespace
