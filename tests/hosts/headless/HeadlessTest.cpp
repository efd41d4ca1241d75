/*
 * Runs small text scripts through the headless host's parser and runner against a sample scene,
 * and checks the exit code, the printed report and what reached the Director and the log. A script
 * is parsed whole before its first command runs; input commands then step the Director frame by
 * frame, while expect commands compare the target's variables, sounds and log lines. The Director
 * and the log are shared by the whole process, so tests read frame counts after a run and take a
 * log mark before it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/PngCodec.h"
#include "engine/base/Log.h"
#include "engine/run/Director.h"
#include "hosts/headless/SampleLayer.h"
#include "hosts/headless/SampleTarget.h"
#include "hosts/headless/ScriptParser.h"
#include "hosts/headless/ScriptRunner.h"

using namespace headless;

namespace {

struct Outcome {
    int code;
    std::string out;
};

// Each call builds its own target and runner, so press counts and the chosen finger start afresh.
// The Director outlives the call, which lets a test ask for its frame count or draw once more
// afterwards.
Outcome runScript(const std::string& script, ScriptOptions options = {}) {
    SampleTarget target;
    std::ostringstream out;
    ScriptRunner runner(target, std::move(options), out);
    const int code = runner.run(script);
    return {code, out.str()};
}

// The Director is reset in TearDown and not at the end of runScript, because tests still read it
// once the run has returned.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::setEcho(false); }
    void TearDown() override {
        engine::Director::instance().reset();
        engine::Log::setEcho(true);
    }
};

}  // namespace

TEST_F(HeadlessTest, APassingScriptExitsZero) {
    const Outcome r = runScript(
        "# press the button, then touch the background\n"
        "tap 384 150\n"
        "expect taps 1\n"
        "expect touches 0\n"
        "expect-sound click.wav\n"
        "expect-log sample: button\n"
        "\n"
        "tap 20 900\n"
        "expect touches 1\n"
        "expect-log sample: touch ended 1 at 20,900\n"
        "back\n"
        "expect backs 1\n"
        "expect-scene SampleLayer\n"
        "host ScaleMyView 89\n"
        "expect scale 89.0\n");
    EXPECT_EQ(r.code, 0) << r.out;
    // Five commands up to the first expect-log, three for the background tap, three for the back
    // key and two for the scale; the # line and the blank line are not counted.
    EXPECT_NE(r.out.find("13 commands, 0 failed"), std::string::npos) << r.out;
}

TEST_F(HeadlessTest, FailedExpectationsNameTheirLine) {
    struct Case { const char* script; const char* message; };
    const Case cases[] = {
        {"wait 0.1\nexpect taps 5\n", "line 2: expect taps 5: it is 0"},
        {"expect-scene MainScreen\n", "line 1: expect-scene MainScreen: the running scene is SampleLayer"},
        {"\n\nexpect-log never written\n", "line 3: expect-log: no log line containing 'never written'"},
        {"tap 384 150\nexpect-sound main screen.mp3\n", "line 2: expect-sound: 'main screen.mp3' was not started"},
        {"expect nosuch 1\n", "line 1: expect nosuch: no such variable"},
        {"host Unknown 3\n", "line 1: host: no callback named 'Unknown'"},
        {"shot /etc/hostname/x.png\n", "line 1: shot: could not write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const Outcome r = runScript(c.script);
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
}

TEST_F(HeadlessTest, ExpectLogAndSoundLookOnlySinceTheLastOfTheirKind) {
    const Outcome r = runScript(
        "host Ping one\n"
        "expect-log sample: ping one\n"
        "expect-log sample: ping one\n"
        "host Play Other button.mp3\n"
        "expect-sound Other button.mp3\n"
        "expect-sound Other button.mp3\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out.find("line 2:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("line 3: expect-log"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("line 5:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("line 6: expect-sound"), std::string::npos) << r.out;
}

TEST_F(HeadlessTest, ExpectWarningAsksForAWarningFromTheSourceSinceTheLastOne) {
    const Outcome r = runScript(
        "host Warn once\n"
        "expect-warning headless\n"
        "expect-warning headless\n"  // already seen by line 2
        "host Ping only an info line\n"
        "expect-warning headless\n"
        "host Warn again\n"
        "expect-warning assets\n");  // a warning, but from another source
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out.find("line 2:"), std::string::npos) << r.out;
    for (int line : {3, 5, 7})
        EXPECT_NE(r.out.find("line " + std::to_string(line) + ": expect-warning"), std::string::npos) << line << "\n" << r.out;
    EXPECT_NE(r.out.find("7 commands, 3 failed"), std::string::npos) << r.out;
}

// One bad line stops the whole script, and each bad line is reported, not just the first. Among
// them are a missing or extra argument, a negative wait, a finger below 1, and 1e999, which is too
// large for a double.
TEST_F(HeadlessTest, MalformedLinesAreReportedAndNothingRuns) {
    const Outcome r = runScript(
        "host Ping before\n"
        "wait\n"
        "wait soon\n"
        "tap 1\n"
        "fly 1 2\n"
        "drag 1 2 3 4\n"
        "back now\n"
        "expect taps\n"
        "expect-scene\n"
        "shot\n"
        "wait -1\n"
        "tap 1 2 3\n"
        "wait 1e999\n"
        "finger 0\n"
        "finger 1.5\n"
        "finger\n"
        "finger 2 3\n"
        "expect-warning\n"
        "expect-warning assets scene\n");
    EXPECT_EQ(r.code, 1);
    for (int line = 2; line <= 19; ++line)
        EXPECT_NE(r.out.find("line " + std::to_string(line) + ":"), std::string::npos) << "line " << line << "\n" << r.out;
    EXPECT_EQ(r.out.find("line 1:"), std::string::npos);
    EXPECT_NE(r.out.find("nothing ran"), std::string::npos);
    EXPECT_FALSE(engine::Log::containsSince(0, "sample: ping before"));
}

TEST_F(HeadlessTest, TouchCommandsTakeOneFrameEach) {
    const uint64_t mark = engine::Log::sequence();
    const Outcome r = runScript("drag 10 500 100 500 0.5\n");
    EXPECT_EQ(r.code, 0) << r.out;
    // Began, one move a frame for 30 frames, ended: 32 frames in all.
    EXPECT_EQ(engine::Director::instance().frameCount(), 32u);
    const auto lines = engine::Log::linesSince(mark);
    int moves = 0;
    for (const auto& l : lines) moves += l.find("sample: touch moved") != std::string::npos;
    EXPECT_EQ(moves, 30);
    // The first of 30 even steps from 10 to 100: 10 + 90 / 30 = 13.
    EXPECT_TRUE(engine::Log::containsSince(mark, "sample: touch moved 1 at 13,500"));
    EXPECT_TRUE(engine::Log::containsSince(mark, "sample: touch ended 1 at 100,500"));
    // Down on the button, slide off, up: no press. Down and up on it: a press.
    const Outcome press = runScript(
        "down 384 150\nmove 700 700\nup 700 700\nexpect taps 0\n"
        "down 384 150\nmove 400 160\nup 400 160\nexpect taps 1\nwait 1\n");
    EXPECT_EQ(press.code, 0) << press.out;
    // Six touch commands at a frame each and one second of waiting; expect takes no frame. The 32
    // frames of the drag are not in the sum, so the count starts again with each run.
    EXPECT_EQ(engine::Director::instance().frameCount(), 6u + 60u);
}

TEST_F(HeadlessTest, FingerPicksTheTouchIdOfLaterInput) {
    const uint64_t mark = engine::Log::sequence();
    const Outcome r = runScript(
        "down 100 500\n"
        "finger 2\n"
        "down 600 500\n"
        "move 610 520\n"
        "finger 1\n"
        "up 100 500\n"
        "finger 2\n"
        "up 610 520\n"
        "expect touches 2\n");
    EXPECT_EQ(r.code, 0) << r.out;
    // A finger line takes no frame: five touch commands, five frames.
    EXPECT_EQ(engine::Director::instance().frameCount(), 5u);
    for (const char* line : {"sample: touch began 1 at 100,500", "sample: touch began 2 at 600,500",
                             "sample: touch moved 2 at 610,520", "sample: touch ended 1 at 100,500",
                             "sample: touch ended 2 at 610,520"})
        EXPECT_TRUE(engine::Log::containsSince(mark, line)) << line;
    EXPECT_FALSE(engine::Log::containsSince(mark, "sample: touch moved 1")) << "the move was finger 2's";
    // Each run starts on finger 1 again.
    const uint64_t again = engine::Log::sequence();
    // The run before ended on finger 2, so a choice that carried over would show here as touch 2.
    EXPECT_EQ(runScript("tap 20 20\n").code, 0);
    EXPECT_TRUE(engine::Log::containsSince(again, "sample: touch began 1 at 20,20"));
}

// In the background neither the wait nor the tap advances a frame, and the press is not yet felt.
// It arrives once frames run again after foreground. The two half-second waits make up the 60
// frames; the two seconds between add none.
TEST_F(HeadlessTest, BackgroundStopsTheClockUntilForeground) {
    const Outcome r = runScript(
        "wait 0.5\n"
        "background\n"
        "expect inBackground 1\n"
        "wait 2\n"
        "tap 384 150\n"
        "expect taps 0\n"
        "foreground\n"
        "expect inBackground false\n"
        "wait 0.5\n"
        "expect taps 1\n");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(engine::Director::instance().frameCount(), 60u);
}

TEST_F(HeadlessTest, ShotsSaveTheFrame) {
    const std::filesystem::path dir = std::filesystem::path(TRESSALY_BINARY_DIR) / "headless-shots";
    // Removed first, so that pictures left by an earlier run cannot satisfy the checks, and so
    // that the run has to create the folder and its sub folder itself.
    std::filesystem::remove_all(dir);
    ScriptOptions options;
    options.outDir = dir.string();
    std::vector<std::string> saved;  // what the browser page would be handed
    options.shotSaved = [&](const std::string& file, const std::string& path) { saved.push_back(file + " -> " + path); };
    // The first shot falls between down and up, so it catches the button pressed. The last path is
    // absolute and is not placed under outDir. Its failure makes the exit code 1, yet the two good
    // shots are kept, and shotSaved is called for those two alone.
    const Outcome r = runScript("down 384 150\nshot pressed button.png\nup 384 150\nshot sub/after.png\n"
                                "shot /etc/hostname/x.png\n", options);
    EXPECT_EQ(r.code, 1) << r.out;  // the last shot cannot be written
    EXPECT_EQ(saved, (std::vector<std::string>{"pressed button.png -> " + dir.string() + "/pressed button.png",
                                               "sub/after.png -> " + dir.string() + "/sub/after.png"}));
    const engine::Image pressed = engine::loadPngFile((dir / "pressed button.png").string());
    ASSERT_EQ(pressed.width(), 768);
    ASSERT_EQ(pressed.height(), 1024);
    // Image rows run top-down: design y 150 is row 1024 - 150.
    EXPECT_EQ(pressed.pixel(384, 1024 - 150), SampleLayer::kButtonPressed);
    EXPECT_EQ(pressed.pixel(10, 10), SampleLayer::kBackground);
    const engine::Image after = engine::loadPngFile((dir / "sub/after.png").string());
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.pixel(384, 1024 - 150), SampleLayer::kButton);
}

// Numbers match by value and true and false stand for 1 and 0; other text must match exactly, case
// included. An empty value is not zero.
TEST_F(HeadlessTest, ValuesCompareAsNumbersAndBooleans) {
    struct Case { const char* actual; const char* expected; bool same; };
    const Case cases[] = {
        {"90", "90.0", true}, {"true", "1", true}, {"false", "0", true}, {"1", "true", true},
        {"1e2", "100", true}, {"3", "3.5", false}, {"true", "false", false}, {"768x1024", "768x1024", true},
        {"en", "EN", false}, {"", "0", false},
    };
    for (const Case& c : cases) EXPECT_EQ(sameValue(c.actual, c.expected), c.same) << c.actual << " vs " << c.expected;
}

TEST_F(HeadlessTest, ParserKeepsTheRestOfTheLine) {
    const ParsedScript p = parseScript("expect-sound  Spa water .mp3 \r\nshot a b.png\nexpect whichLevel 3\n# done");
    ASSERT_TRUE(p.errors.empty());
    ASSERT_EQ(p.commands.size(), 3u);
    // One space after the command is the separator; the second space and the trailing one belong
    // to the text, since file names may hold spaces. The carriage return is dropped with the line
    // end.
    EXPECT_EQ(p.commands[0].text, " Spa water .mp3 ");
    EXPECT_EQ(p.commands[1].text, "a b.png");
    EXPECT_EQ(p.commands[2].name, "whichLevel");
    EXPECT_EQ(p.commands[2].text, "3");
    EXPECT_EQ(p.commands[2].line, 3);
}

TEST_F(HeadlessTest, TimedFramesAreDrawnPacedAndReportedByLine) {
    ScriptOptions options;
    options.timeFrames = true;
    const auto start = std::chrono::steady_clock::now();
    const Outcome r = runScript("wait 0.1\ntap 384 150\nwait 0.2\n", options);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(r.code, 0) << r.out;
    // 6 + 2 + 12 frames, one a frame interval at least, as a window shows them.
    EXPECT_NE(r.out.find("headless: 20 frames timed, mean "), std::string::npos) << r.out;
    // Twenty frames have 19 intervals between them, so this is the least time a paced run can
    // take.
    EXPECT_GE(took.count(), 19.0 / 60.0);
    // Every frame was drawn, so the last one is up to date and nothing is left to draw.
    engine::Director::instance().drawFrame();
    EXPECT_TRUE(engine::Director::instance().frameDamage().empty());
    // The slowest frames name the script lines they belong to.
    const size_t slowest = r.out.find("slowest:\n");
    ASSERT_NE(slowest, std::string::npos) << r.out;
    const std::string listed = r.out.substr(slowest);
    EXPECT_NE(listed.find(" line "), std::string::npos) << r.out;
    EXPECT_EQ(listed.find(" line 0"), std::string::npos) << r.out;
}
