/*
 * Checks the calls the game makes to its host platform, and the queue that carries work from other
 * threads to the one that drains it. The host tests run one fixed list of calls against a
 * recording host and a logging host, then read back the stored calls or the log lines. The shared
 * host and the process environment are global, so the tests that change them put them back. The
 * queue tests pin the order of the work, the thread it runs on, and that work posted during a
 * drain waits for the following one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <cstdlib>
#include <map>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Host.h"
#include "engine/platform/LoggingHost.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/RecordingHost.h"

using namespace engine;

namespace {

// Makes every call of the interface once, the way the game would.
void callEverything(Host& host) {
    // Tests below expect nine calls and look some up by position, such as the back key at index 7,
    // so adding or moving a call here means changing them too.
    host.sharePicture("Image_Save.png");
    host.sendLanguageCode("22");
    host.showMoreButton();
    host.hideMoreButton();
    host.setHomeScreenPromotion(true);
    host.setHomeScreenPromotion(false);
    host.showFullScreenAd();
    host.handOverBackKey();
    host.showMessageBox("AdColony ad Available", "");
}

}  // namespace

TEST(Host, SharedLogsUntilARecorderIsInstalled) {
    Host::setShared(nullptr);
    EXPECT_EQ(Host::shared().frameSize(), Size(768, 1024));
    EXPECT_EQ(Host::shared().deviceLanguageCode(), "en");

    auto recorder = std::make_unique<RecordingHost>();
    // Ownership moves to the shared slot on the next line, so this plain pointer is the way to
    // read the records, and it must not be used once the shared host is replaced.
    RecordingHost* raw = recorder.get();
    Host::setShared(std::move(recorder));
    Host::shared().handOverBackKey();
    EXPECT_EQ(raw->count("handOverBackKey"), 1u);
    Host::setShared(nullptr);
}

TEST(Host, RecordingHostKeepsNamesArgumentsAndOrder) {
    RecordingHost host;
    host.setFrameSize({1536, 2048});
    host.setDeviceLanguageCode("hr");
    EXPECT_EQ(host.frameSize(), Size(1536, 2048));
    EXPECT_EQ(host.deviceLanguageCode(), "hr");
    callEverything(host);

    ASSERT_EQ(host.calls().size(), 9u);
    EXPECT_EQ(host.calls()[0].name, "sharePicture");
    EXPECT_EQ(host.calls()[0].args, std::vector<std::string>{"Image_Save.png"});
    EXPECT_EQ(host.count("setHomeScreenPromotion"), 2u);
    // The true call came first and the false one second, so last has to return the most recent
    // match.
    EXPECT_EQ(host.last("setHomeScreenPromotion")->args[0], "false");
    EXPECT_EQ(host.last("showMessageBox")->args, (std::vector<std::string>{"AdColony ad Available", ""}));
    EXPECT_EQ(host.last("neverCalled"), nullptr);
    host.clear();
    EXPECT_EQ(host.count("sharePicture"), 0u);
}

TEST(Host, LoggingHostNamesEachCallAndTheSharedPicturePath) {
    LoggingHost host({768, 1024}, "en", "/home/player/.local/share/tressaly/");
    const uint64_t mark = Log::sequence();
    callEverything(host);
    const auto lines = Log::linesSince(mark);
    ASSERT_EQ(lines.size(), 9u);  // one line per call
    EXPECT_EQ(lines[0], "host: sharePicture /home/player/.local/share/tressaly/Image_Save.png");
    EXPECT_EQ(lines[1], "host: sendLanguageCode 22");
    EXPECT_EQ(lines[4], "host: setHomeScreenPromotion true");
    EXPECT_EQ(lines[7], "host: handOverBackKey");

    // A folder given without its final slash gets one before the file name.
    LoggingHost noSlash({768, 1024}, "en", "/tmp/w");
    noSlash.sharePicture("a.png");
    EXPECT_TRUE(Log::containsSince(mark, "host: sharePicture /tmp/w/a.png"));
}

TEST(Host, LanguageFromEnvironment) {
    struct Case { const char* lcAll; const char* lang; const char* code; };
    // A null means the variable is unset. LC_ALL wins over LANG, the region and encoding are cut
    // off and the rest is lowercased, so DE gives de; C, POSIX and the one-letter x fall back to
    // en.
    const Case cases[] = {
        {nullptr, "hr_HR.UTF-8", "hr"}, {nullptr, "DE", "de"},     {"fr_FR", "hr_HR", "fr"},
        {nullptr, "C", "en"},           {nullptr, "POSIX", "en"},  {nullptr, nullptr, "en"},
        {nullptr, "ms@latin", "ms"},    {nullptr, "x", "en"},
    };
    const char* saved[3] = {std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
    // A later setenv may invalidate what getenv returned, so the texts are copied now; after this,
    // saved only tells whether a variable was set.
    std::string keep[3];
    for (int i = 0; i < 3; ++i) keep[i] = saved[i] ? saved[i] : "";
    ::unsetenv("LC_MESSAGES");
    for (const Case& c : cases) {
        c.lcAll ? ::setenv("LC_ALL", c.lcAll, 1) : ::unsetenv("LC_ALL");
        c.lang ? ::setenv("LANG", c.lang, 1) : ::unsetenv("LANG");
        EXPECT_EQ(LoggingHost::languageFromEnvironment(), c.code) << (c.lang ? c.lang : "(unset)");
    }
    const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (int i = 0; i < 3; ++i) saved[i] ? ::setenv(names[i], keep[i].c_str(), 1) : ::unsetenv(names[i]);
}

TEST(MainThreadQueue, PostsFromManyThreadsRunInOrderOnTheDrainingThread) {
    MainThreadQueue queue;
    constexpr int kThreads = 4, kEach = 2000;
    std::map<int, std::vector<int>> seen;  // touched only by drain, on this thread
    std::atomic<bool> wrongThread{false};
    const auto main = std::this_thread::get_id();
    std::vector<std::thread> posters;
    posters.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&, t] {
            // Each function carries its thread and number, so the order can be checked per thread;
            // how the threads interleave is left open.
            for (int i = 0; i < kEach; ++i)
                queue.post([&, t, i] {
                    if (std::this_thread::get_id() != main) wrongThread = true;
                    seen[t].push_back(i);
                });
        });
    size_t ran = 0;
    while (ran < static_cast<size_t>(kThreads * kEach)) {  // draining while they post
        ran += queue.drain();
        std::this_thread::yield();
    }
    // All 8000 functions have run by now, so the posters have nothing left to add, and joining
    // them before the queue goes out of scope ends their use of it.
    for (auto& p : posters) p.join();
    EXPECT_EQ(queue.drain(), 0u);
    EXPECT_FALSE(wrongThread);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

TEST(MainThreadQueue, WorkPostedWhileDrainingWaitsForTheNextFrame) {
    MainThreadQueue queue;
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        queue.post(again);  // re-posting itself must not spin a single drain forever
    };
    queue.post(again);
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(runs, 2);
    queue.clear();
    EXPECT_EQ(queue.drain(), 0u);
    EXPECT_EQ(runs, 2);
}

TEST(MainThreadQueue, ABudgetedDrainCarriesTheRestOverInOrder) {
    MainThreadQueue queue;
    std::vector<int> ran;
    for (int i = 0; i < 50; ++i)
        queue.post([&ran, i] {
            // Fifty of these take at least 10 ms, so a budget of 1 ms has to split them over
            // several calls.
            ran.push_back(i);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        });
    // A zero budget still runs one a call, so a flood never stalls.
    EXPECT_EQ(queue.drainFor(std::chrono::steady_clock::duration::zero()), 1u);
    EXPECT_EQ(queue.size(), 49u);
    size_t calls = 1;
    while (queue.size() > 0) {
        const size_t n = queue.drainFor(std::chrono::milliseconds(1));
        EXPECT_GE(n, 1u);
        EXPECT_LT(n, 49u);  // 1 ms of 200 us functions, not the whole queue
        ++calls;
    }
    EXPECT_GT(calls, 2u);
    ASSERT_EQ(ran.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(ran[static_cast<size_t>(i)], i);
    // However slow they are, the first `atLeast` run.
    for (int i = 0; i < 5; ++i) queue.post([&ran, i] { ran.push_back(100 + i); });
    // Five are waiting and the budget is spent at once, so the minimum of three decides: three
    // run, then the two that are left.
    EXPECT_EQ(queue.drainFor(std::chrono::steady_clock::duration::zero(), 3), 3u);
    EXPECT_EQ(queue.drainFor(std::chrono::steady_clock::duration::zero(), 3), 2u);
    EXPECT_EQ(ran.back(), 104);
    // What a drained function posts waits for the next call, budget or not.
    std::function<void()> again = [&] { queue.post(again); };
    queue.post(again);
    // A full second would allow countless repeats, so the result of 1 shows that the limit is the
    // queue as it stood when the call began.
    EXPECT_EQ(queue.drainFor(std::chrono::seconds(1)), 1u);
    EXPECT_EQ(queue.size(), 1u);
    queue.clear();
}
