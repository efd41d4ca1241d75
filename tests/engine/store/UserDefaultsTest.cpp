/*
 * Checks UserDefaults against real files, mostly by setting values in one store and reading them
 * back through a second one built on the same path, so that the answer must have come from disk.
 * Tests of bad files plant the bytes first, take a log mark just before the store is built, and
 * compare what was logged since that mark with the single warning they expect. The write listener,
 * the shared store and the current directory belong to the whole process, so a test that changes
 * one of them sets it back at its end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>
#include <unistd.h>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/store/UserDefaults.h"
#include "tests/engine/base/LogCheck.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Reads in binary so that planted bytes compare exactly. A file that cannot be opened gives the
// same empty string as an empty file.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test a fresh folder and the path of a settings file in it. The file itself is not
// created, so a test starts as a first run unless it plants one.
class Store : public ::testing::Test {
protected:
    fs::path dir;
    std::string file;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test processes running side by side apart, and the test name does
        // the same for tests within one process.
        dir = fs::temp_directory_path() / ("tressaly-store-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / UserDefaults::kFileName).string();
    }
    void TearDown() override { fs::remove_all(dir); }
};

}  // namespace

TEST_F(Store, RoundTripThroughTheFile) {
    {
        // The inner scope ends this store before the second one opens the file.
        UserDefaults store(file);
        EXPECT_FALSE(store.getBoolForKey("IsLocalAppLanguage"));  // first run: nothing, quietly
        store.setBoolForKey("IsLocalAppLanguage", true);
        store.setIntegerForKey("MyMultiLanguageID", 22);
        store.setIntegerForKey("min", INT_MIN);
        store.setIntegerForKey("max", INT_MAX);
        // Markup characters, UTF-8 bytes and a CDATA end mark must survive in keys and values, so
        // the writer has to escape them and the reader has to undo it.
        store.setStringForKey("odd <key> & \"quotes\"", "d\xc3\xa9j\xc3\xa0 <vu> & ]]>");
        store.setStringForKey("empty", "");
        store.setBoolForKey("isAdColonyAdAvailable", true);
        store.setBoolForKey("isAdColonyAdAvailable", false);  // overwritten, not duplicated
        ASSERT_TRUE(store.flush());
    }
    UserDefaults again(file);
    EXPECT_TRUE(again.getBoolForKey("IsLocalAppLanguage"));
    EXPECT_EQ(again.getIntegerForKey("MyMultiLanguageID", -1), 22);
    EXPECT_EQ(again.getIntegerForKey("min"), INT_MIN);
    EXPECT_EQ(again.getIntegerForKey("max"), INT_MAX);
    EXPECT_EQ(again.getStringForKey("odd <key> & \"quotes\""), "d\xc3\xa9j\xc3\xa0 <vu> & ]]>");
    // A stored empty string counts as a value, so the fallback must not appear. The reads with an
    // explicit default pass one that differs from the expected answer, so a lost key cannot look
    // like a kept one.
    EXPECT_EQ(again.getStringForKey("empty", "fallback"), "");
    EXPECT_FALSE(again.getBoolForKey("isAdColonyAdAvailable", true));
    EXPECT_EQ(again.getIntegerForKey("absent", 7), 7);
}

TEST_F(Store, AnotherTypeOrOutOfRangeGivesTheDefault) {
    // Plants types that the store's setters used here do not produce, and an integer above INT_MAX
    // (99999999999 against 2147483647). The temporary stream closes at the end of the statement,
    // so the file is complete before the store loads it.
    std::ofstream(file) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>real</key><real>3.5</real>
<key>huge</key><integer>99999999999</integer>
<key>list</key><array><integer>1</integer></array>
</dict></plist>)";
    UserDefaults store(file);
    store.setIntegerForKey("int", 5);
    store.setBoolForKey("bool", true);
    store.setStringForKey("text", "12");
    EXPECT_EQ(store.getIntegerForKey("real", -1), -1);
    EXPECT_EQ(store.getIntegerForKey("huge", -1), -1);
    EXPECT_EQ(store.getIntegerForKey("list", -1), -1);
    // There is no conversion between types: the text "12" is not read as 12, nor the flag true as
    // 1.
    EXPECT_EQ(store.getIntegerForKey("text", -1), -1);
    EXPECT_EQ(store.getIntegerForKey("bool", -1), -1);
    EXPECT_FALSE(store.getBoolForKey("int", false));
    EXPECT_TRUE(store.getBoolForKey("text", true));
    EXPECT_EQ(store.getStringForKey("int", "d"), "d");
    EXPECT_EQ(store.getStringForKey("bool", "d"), "d");
    store.setBoolForKey("int", false);  // a set replaces the type as well
    EXPECT_FALSE(store.getBoolForKey("int", true));
    EXPECT_EQ(store.getIntegerForKey("int", -1), -1);
}

TEST_F(Store, CorruptFileIsLoggedKeptAndReplaced) {
    // In order: no bytes, no markup, a list cut off inside its dictionary, and well-formed XML
    // whose root is an array instead of a dictionary.
    const char* cases[] = {"", "not xml at all", "<?xml version=\"1.0\"?><plist><dict><key>a</key>",
                           "<?xml version=\"1.0\"?><plist><array><true/></array></plist>"};
    for (const char* bytes : cases) {
        // Clears the copy left by the previous case, so the one found below was made in this
        // round.
        fs::remove(file + ".corrupt");
        std::ofstream(file, std::ios::binary) << bytes;
        // Loading happens in the constructor, so the mark has to be taken before it.
        const uint64_t mark = Log::sequence();
        UserDefaults store(file);
        EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{"warning store"}) << bytes;
        EXPECT_EQ(readAll(file + ".corrupt"), bytes);
        EXPECT_EQ(store.getIntegerForKey("a", 9), 9);

        store.setIntegerForKey("a", 1);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(UserDefaults(file).getIntegerForKey("a"), 1);
        EXPECT_EQ(readAll(file + ".corrupt"), bytes);  // the copy outlives the repair
    }
}

// A well-formed settings file of exactly `bytes` bytes holding a = 1 and padding.
std::string settingsOfSize(size_t bytes) {
    const std::string head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>a</key><integer>1</integer>"
        "<key>pad</key><string>";
    const std::string tail = "</string></dict></plist>\n";
    // The subtraction is unsigned: `bytes` must be at least the length of head and tail together,
    // or the padding length wraps to a huge number.
    return head + std::string(bytes - head.size() - tail.size(), 'x') + tail;
}

TEST_F(Store, AnOversizedFileIsMovedAsideUnreadWithOneLine) {
    const size_t limit = static_cast<size_t>(UserDefaults::kMaxFileBytes);
    // The limit itself is still accepted; one byte more is the smallest size refused.
    for (size_t bytes : {limit, limit + 1, 8 * limit}) {
        fs::remove(file + ".corrupt");
        std::ofstream(file, std::ios::binary) << settingsOfSize(bytes);
        const uint64_t mark = Log::sequence();
        UserDefaults store(file);
        if (bytes <= limit) {
            EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{}) << bytes;
            EXPECT_EQ(store.getIntegerForKey("a"), 1) << bytes;
            EXPECT_FALSE(fs::exists(file + ".corrupt"));
            continue;
        }
        EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{"warning store"}) << bytes;
        EXPECT_EQ(store.getIntegerForKey("a", 9), 9) << bytes;
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(fs::file_size(file + ".corrupt"), bytes);
        // The next flush writes the settings alone, small again.
        store.setIntegerForKey("a", 2);
        ASSERT_TRUE(store.flush());
        // The padding alone was far larger than this, so a small file shows that nothing of the
        // oversized one was carried over.
        EXPECT_LT(fs::file_size(file), 1024u);
        EXPECT_EQ(UserDefaults(file).getIntegerForKey("a"), 2);
    }
}

TEST_F(Store, DeferredFlushesAreWrittenOnceOnTheWriterThread) {
    std::vector<std::thread::id> writers;
    std::mutex mutex;
    // The listener can be called on the writer thread while the test reads `writers`, hence the
    // mutex.
    FileUtils::setWriteListener([&](const std::string&) {
        std::lock_guard lock(mutex);
        writers.push_back(std::this_thread::get_id());
    });
    {
        UserDefaults store(file);
        store.setDeferredWrites(true);
        // Five flushes before one writeDue() collapse into a single write holding the last value,
        // 5.
        for (int i = 1; i <= 5; ++i) {
            store.setIntegerForKey("a", i);
            EXPECT_TRUE(store.flush());
        }
        EXPECT_FALSE(fs::exists(file));  // only marked due
        store.writeDue();
        store.waitForWrites();
        EXPECT_EQ(UserDefaults(file).getIntegerForKey("a"), 5);
        store.writeDue();  // nothing due: nothing written
        store.waitForWrites();
        {
            std::lock_guard lock(mutex);
            ASSERT_EQ(writers.size(), 1u);
            EXPECT_NE(writers[0], std::this_thread::get_id());
        }
        // Turning deferral off writes what is due, and waits for it.
        store.setIntegerForKey("a", 6);
        store.flush();
        store.setDeferredWrites(false);
        EXPECT_EQ(UserDefaults(file).getIntegerForKey("a"), 6);
        // A store that goes while values are due still writes them.
        store.setDeferredWrites(true);
        store.setIntegerForKey("a", 7);
        store.flush();
    }
    // The listener holds references to locals of this test, so it must be removed before they go
    // out of scope.
    FileUtils::setWriteListener({});
    EXPECT_EQ(UserDefaults(file).getIntegerForKey("a"), 7);
    // One write each for the values 5, 6 and 7; the stores opened only to read add none.
    EXPECT_EQ(writers.size(), 3u);
}

TEST_F(Store, UnreadableOrUnwritablePathLogsAndKeepsWorking) {
    fs::create_directories(file);  // a folder where the file should be
    const uint64_t mark = Log::sequence();
    UserDefaults store(file);
    EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{"warning store"});
    store.setIntegerForKey("a", 3);
    // The failed write is reported by the return value, and the value set stays readable.
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.getIntegerForKey("a"), 3);  // still in memory
    EXPECT_TRUE(fs::is_directory(file));
}

TEST_F(Store, FlushInterruptedAtAnyPointLeavesAWholeFile) {
    // A child flushes over and over, each flush a different generation written under two
    // keys plus padding, and is killed at a random moment. Whatever the moment, the file
    // must parse and both keys must come from the same flush.
    {
        // A valid file exists before the first kill, so even a child that dies before its first
        // flush leaves something to load.
        UserDefaults seed(file);
        seed.setIntegerForKey("generation", 0);
        seed.setIntegerForKey("echo", 0);
        ASSERT_TRUE(seed.flush());
    }
    // A fixed seed repeats the same delays on each run, though where they land in the child still
    // depends on scheduling.
    std::mt19937 rng(12345);
    // The last round waits until a flush has landed, so a busy machine whose children
    // never got that far still proves the children really wrote.
    constexpr int kRounds = 26;
    for (int round = 0; round < kRounds; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log::setEcho(false);
            UserDefaults store(file);
            // 64 KiB of padding makes each write take longer, so a kill is likelier to fall inside
            // one.
            const std::string padding(64 * 1024, 'x');
            // Goes on from the generation on disk and never ends by itself; only the kill stops
            // the child, so it never runs the parent's test code.
            for (int g = store.getIntegerForKey("generation") + 1;; ++g) {
                // The two numbers are set on either side of the padding, so a file mixing two
                // flushes would show them unequal.
                store.setIntegerForKey("generation", g);
                store.setStringForKey("padding", padding + std::to_string(g));
                store.setIntegerForKey("echo", g);
                store.flush();
            }
        }
        if (round + 1 < kRounds) {
            // Waits 200 to 5199 microseconds.
            std::this_thread::sleep_for(std::chrono::microseconds(200 + rng() % 5000));
        } else {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (UserDefaults(file).getIntegerForKey("generation") == 0 && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::kill(child, SIGKILL);
        // Waiting for the child guarantees it is gone, so nothing writes to the file while it is
        // checked.
        int status = 0;
        ::waitpid(child, &status, 0);

        const uint64_t mark = Log::sequence();
        UserDefaults after(file);
        ASSERT_EQ(logcheck::problemsSince(mark), logcheck::Problems{}) << "round " << round;
        // The defaults differ (-1 and -2), so a file that lost both keys fails too.
        EXPECT_EQ(after.getIntegerForKey("generation", -1), after.getIntegerForKey("echo", -2)) << "round " << round;
    }
    EXPECT_GT(UserDefaults(file).getIntegerForKey("generation"), 0);  // the children did flush
}

TEST(UserDefaultsShared, InMemoryUntilInstalled) {
    UserDefaults::setShared(nullptr);
    UserDefaults& memory = UserDefaults::shared();
    EXPECT_TRUE(memory.path().empty());
    memory.setBoolForKey("k", true);
    EXPECT_TRUE(memory.flush());
    EXPECT_TRUE(UserDefaults::shared().getBoolForKey("k"));

    auto store = std::make_unique<UserDefaults>(std::string());
    // Ownership moves into setShared below, so the address is kept to recognise the store
    // afterwards.
    UserDefaults* raw = store.get();
    UserDefaults::setShared(std::move(store));
    EXPECT_EQ(&UserDefaults::shared(), raw);
    EXPECT_FALSE(UserDefaults::shared().getBoolForKey("k"));
    UserDefaults::setShared(nullptr);
}

TEST_F(Store, NoWritableFolderKeepsValuesInMemoryAndWritesNowhere) {
    // A regular file where the writable folder should be, and the program started in `dir`.
    std::ofstream(dir / "blocked") << "not a folder";
    FileUtils& files = FileUtils::instance();
    EXPECT_FALSE(files.setWritableFolder((dir / "blocked").string()));
    const fs::path started = fs::current_path();
    // With no folder, a path made of the bare file name would resolve against the current
    // directory. Moving it to `dir` makes such a stray file visible to the checks at the end.
    fs::current_path(dir);
    const uint64_t mark = Log::sequence();
    std::unique_ptr<UserDefaults> store = UserDefaults::inWritableFolder();
    EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{"warning store"});
    EXPECT_EQ(store->path(), "");
    EXPECT_EQ(files.writablePath("Image_Save.png"), "");
    store->setIntegerForKey("MyMultiLanguageID", 5);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(store->getIntegerForKey("MyMultiLanguageID"), 5);
    // Goes back before TearDown removes `dir`, which would otherwise be the current directory.
    fs::current_path(started);
    EXPECT_FALSE(fs::exists(dir / UserDefaults::kFileName));
    EXPECT_FALSE(fs::exists(dir / "Image_Save.png"));
}
