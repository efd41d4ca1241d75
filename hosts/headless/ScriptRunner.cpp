/*
 * Carries out a parsed script command by command, stepping the target in fixed frames and checking
 * what came of it. run parses everything, marks the log, installs new recorders and starts the
 * target, then passes each command to execute. Touches, the back key and accepted host callbacks
 * are followed by a frame, while expectations only look at the current state. Log, warning and
 * sound checks each search from their own mark and then move it, so the same expectation twice in
 * a row needs a second event. A failure is counted and printed, and the script goes on.
 */
#include "hosts/headless/ScriptRunner.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <thread>

#include "engine/assets/FileUtils.h"
#include "engine/assets/PngCodec.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/RecordingHost.h"
#include "engine/run/Director.h"
#include "engine/scene/Layer.h"
#include "hosts/headless/ScriptParser.h"

namespace headless {
namespace {

using Kind = ScriptCommand::Kind;
using engine::TouchPhase;

// A frame over this misses the next one at 60 frames a second with room to spare on a slower core.
constexpr double kSlowFrameMs = 8.0;

std::string trimmed(std::string s) {
    const auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.back())) s.pop_back();
    size_t i = 0;
    while (i < s.size() && blank(s[i])) ++i;
    return s.substr(i);
}

// The processor time this thread has had, in milliseconds.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// Takes exactly "true" and "false" as 1 and 0. Text that is not wholly a finite number gives
// false, which sends sameValue to a plain text comparison.
bool asNumber(const std::string& s, double& v) {
    if (s == "true") { v = 1; return true; }
    if (s == "false") { v = 0; return true; }
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    v = std::strtod(s.c_str(), &end);
    return errno == 0 && end == s.c_str() + s.size() && std::isfinite(v);
}

// The class names a scene answers to: its first layer's, then its own.
std::vector<std::string> sceneNames(engine::Scene* scene) {
    // The order matters: expectScene prints the first name on a mismatch, so the layer's name is
    // preferred. The scene's own name is added in any case, so the list is never empty.
    std::vector<std::string> names;
    for (const auto& c : scene->children()) {
        if (dynamic_cast<engine::Layer*>(c.get())) {
            names.push_back(c->typeName());
            break;
        }
    }
    names.push_back(scene->typeName());
    return names;
}

}  // namespace

bool sameValue(const std::string& actual, const std::string& expected) {
    const std::string a = trimmed(actual), e = trimmed(expected);
    double x = 0, y = 0;
    // The tolerance grows with the larger value but never drops below 1e-9. For values near
    // 1000000 it is about 0.001, so 1000000 equals 1000000.0005, while 1 and 1.001 differ.
    if (asNumber(a, x) && asNumber(e, y)) return std::fabs(x - y) <= 1e-9 * std::max({1.0, std::fabs(x), std::fabs(y)});
    return a == e;
}

ScriptRunner::ScriptRunner(ScriptTarget& target, ScriptOptions options, std::ostream& out)
    : target_(target), options_(std::move(options)), out_(out) {}

int ScriptRunner::run(std::string_view script) {
    failures_ = 0;
    frameTimes_.clear();
    finger_ = 1;
    const ParsedScript parsed = parseScript(script);
    // Returns before installBackends, so a malformed script leaves the shared audio engine and
    // host as they were. Each bad line counts as one failure.
    if (!parsed.errors.empty()) {
        for (const std::string& e : parsed.errors) out_ << e << "\n";
        out_ << "headless: " << parsed.errors.size() << " malformed line(s); nothing ran\n";
        failures_ = static_cast<int>(parsed.errors.size());
        return 1;
    }
    // Marked before the target starts, so lines logged during the launch can still satisfy the
    // first expect-log or expect-warning.
    logMark_ = warningMark_ = engine::Log::sequence();
    installBackends();
    target_.start(options_);
    for (const ScriptCommand& cmd : parsed.commands) execute(cmd);
    // The commands belong to parsed, which is gone once this returns, so the pointer must not be
    // kept.
    current_ = nullptr;
    reportFrameTimes();
    out_ << "headless: " << parsed.commands.size() << " commands, " << failures_ << " failed\n";
    return failures_ == 0 ? 0 : 1;
}

void ScriptRunner::installBackends() {
    engine::Director::instance().reset();
    engine::Director::instance().setDamageTracking(!options_.fullRedraw);
    engine::seedRandom(options_.seed);
    engine::FileUtils& files = engine::FileUtils::instance();
    if (!options_.contentDir.empty()) files.setContentFolder(options_.contentDir);
    if (!options_.writableDir.empty()) files.setWritableFolder(options_.writableDir);
    // The recorder reads the Director's stepped clock instead of wall time, so its times do not
    // depend on how fast the machine is.
    auto audio = std::make_unique<engine::RecordingAudioEngine>([] { return engine::Director::instance().elapsed(); });
    // The pointer is taken before the move below gives the recorder away. It is good only while
    // that recorder exists, which is why expectSound checks the shared engine first.
    audio_ = audio.get();
    soundMark_ = audio_->mark();
    engine::AudioEngine::setShared(std::move(audio));
    auto host = std::make_unique<engine::RecordingHost>();
    host->setDeviceLanguageCode(options_.deviceLanguage);
    host_ = host.get();
    engine::Host::setShared(std::move(host));
}

long ScriptRunner::framesFor(double seconds) const {
    // Rounds to the nearest frame. At 1/60 s a frame, 0.5 s is 30 frames and 0.01 s (0.6) is 1,
    // but 0.005 s (0.3) is none.
    return std::lround(seconds / engine::Director::instance().animationInterval());
}

void ScriptRunner::frames(long n) {
    const float dt = static_cast<float>(engine::Director::instance().animationInterval());
    for (long i = 0; i < n; ++i) {
        if (options_.timeFrames) {
            // A window host steps and then draws every frame, one a frame interval; both
            // count towards its time, and background work has the rest of the interval.
            const auto start = std::chrono::steady_clock::now();
            // Taken beside the wall clock to tell a frame that worked for long from one that
            // waited: waiting adds wall time but hardly any processor time.
            const double cpuStart = threadCpuMs();
            target_.frame(dt);
            target_.drawFrame();
            const double cpu = threadCpuMs() - cpuStart;
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            frameTimes_.push_back(
                {took.count(), cpu, engine::Director::instance().frameCount(), current_ ? current_->line : 0});
            // The wait counts from the frame's start, not from now: after 5 ms of work at 1/60 s
            // it sleeps about 11.7 ms. A frame that overran does not sleep.
            std::this_thread::sleep_until(start + std::chrono::duration<double>(dt));
        } else {
            target_.frame(dt);
        }
        if (options_.checkDamage) checkDamage();
    }
}

void ScriptRunner::reportFrameTimes() {
    // Nothing is recorded without timeFrames. Leaving here also keeps the mean from dividing by
    // zero.
    if (frameTimes_.empty()) return;
    std::vector<FrameTime> slowest = frameTimes_;
    std::sort(slowest.begin(), slowest.end(), [](const FrameTime& a, const FrameTime& b) { return a.ms > b.ms; });
    double total = 0, worstCpu = 0;
    long over = 0, overCpu = 0;
    for (const FrameTime& t : frameTimes_) {
        // Each comparison adds 0 or 1, so these are counts; a frame of exactly kSlowFrameMs is not
        // over.
        total += t.ms, over += t.ms > kSlowFrameMs, overCpu += t.cpuMs > kSlowFrameMs;
        worstCpu = std::max(worstCpu, t.cpuMs);
    }
    char text[200];
    std::snprintf(text, sizeof text,
                  "headless: %zu frames timed, mean %.2f ms, %ld over %.0f ms (%ld by the main thread's processor time, "
                  "at most %.2f ms); slowest:",
                  frameTimes_.size(), total / double(frameTimes_.size()), over, kSlowFrameMs, overCpu, worstCpu);
    out_ << text << "\n";
    for (size_t i = 0; i < std::min<size_t>(slowest.size(), 5); ++i) {
        std::snprintf(text, sizeof text, "  %.2f ms (processor %.2f ms)  frame %llu  line %d", slowest[i].ms,
                      slowest[i].cpuMs, static_cast<unsigned long long>(slowest[i].frame), slowest[i].line);
        out_ << text << "\n";
    }
}

void ScriptRunner::checkDamage() {
    engine::Director& director = engine::Director::instance();
    const engine::Image& drawn = target_.drawFrame();
    director.drawWhole(reference_);
    if (drawn.width() != reference_.width() || drawn.height() != reference_.height()) return;
    long differing = 0;
    // The box starts inside out, so the first differing pixel sets all four edges through min and
    // max.
    int x0 = drawn.width(), y0 = drawn.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < drawn.height(); ++y) {
        const uint8_t* a = drawn.row(y);
        const uint8_t* b = reference_.row(y);
        // Pixels are four bytes. Comparing whole rows first keeps the usual case cheap, and single
        // pixels are looked at only in rows that differ.
        if (std::memcmp(a, b, size_t(drawn.width()) * 4) == 0) continue;
        for (int x = 0; x < drawn.width(); ++x) {
            if (std::memcmp(a + x * 4, b + x * 4, 4) == 0) continue;
            ++differing;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    if (differing == 0) return;
    // Start the next frame from a whole one, so each fault is reported where it arises.
    director.damageAll();
    // Only the first differing frame of a command prints a line. Later ones still count as
    // failures, so a long wait can add many without flooding the output.
    if (damageReported_ || !current_) {
        ++failures_;
        return;
    }
    damageReported_ = true;
    fail(*current_, "check-damage: frame " + std::to_string(director.frameCount()) + " differs from a whole redraw in " +
                        std::to_string(differing) + " pixels, columns " + std::to_string(x0) + "-" +
                        std::to_string(x1) + ", rows " + std::to_string(y0) + "-" + std::to_string(y1) +
                        " from the top");
}

void ScriptRunner::touch(TouchPhase phase, double x, double y) {
    // Each call sends one point under the current finger, then runs a frame so that every phase
    // gets its own. Two fingers are held by "down", "finger 2", "down", since changing finger does
    // not lift the first.
    target_.touches(phase, {{finger_, {static_cast<float>(x), static_cast<float>(y)}}});
    frames(1);
}

void ScriptRunner::fail(const ScriptCommand& cmd, const std::string& why) {
    ++failures_;
    out_ << "line " << cmd.line << ": " << why << "\n";
}

void ScriptRunner::execute(const ScriptCommand& cmd) {
    current_ = &cmd;
    // Cleared for each command, so that every line of the script can report a difference once.
    damageReported_ = false;
    const auto& n = cmd.numbers;
    switch (cmd.kind) {
        case Kind::Wait: frames(framesFor(n[0])); break;
        case Kind::Tap:
            touch(TouchPhase::Began, n[0], n[1]);
            touch(TouchPhase::Ended, n[0], n[1]);
            break;
        case Kind::Down: touch(TouchPhase::Began, n[0], n[1]); break;
        case Kind::Move: touch(TouchPhase::Moved, n[0], n[1]); break;
        case Kind::Up: touch(TouchPhase::Ended, n[0], n[1]); break;
        case Kind::Drag: {
            touch(TouchPhase::Began, n[0], n[1]);
            // At least one step, so a drag of 0 seconds still moves and the division below is
            // never by zero. One second from x 100 to 400 gives 60 steps, and step 30 has f = 0.5
            // and lands on 250. With the frames for the first and last touch it takes 62.
            const long steps = std::max(1L, framesFor(n[4]));
            for (long k = 1; k <= steps; ++k) {
                const double f = static_cast<double>(k) / steps;
                touch(TouchPhase::Moved, n[0] + (n[2] - n[0]) * f, n[1] + (n[3] - n[1]) * f);
            }
            touch(TouchPhase::Ended, n[2], n[3]);
            break;
        }
        case Kind::Back:
            target_.backKey();
            frames(1);
            break;
        // No frame runs here or for foreground; a following wait shows how the application behaves
        // in that state.
        case Kind::Background: target_.background(); break;
        case Kind::Foreground: target_.foreground(); break;
        case Kind::Host:
            if (!target_.hostCallback(cmd.name, cmd.text)) {
                fail(cmd, "host: no callback named '" + cmd.name + "'");
                break;
            }
            frames(1);
            break;
        case Kind::Finger: finger_ = static_cast<int>(n[0]); break;
        case Kind::Shot: shot(cmd); break;
        case Kind::ExpectScene: expectScene(cmd); break;
        case Kind::Expect: expectVariable(cmd); break;
        case Kind::ExpectLog: expectLog(cmd); break;
        case Kind::ExpectWarning: expectWarning(cmd); break;
        case Kind::ExpectSound: expectSound(cmd); break;
    }
}

void ScriptRunner::expectScene(const ScriptCommand& cmd) {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) {
        fail(cmd, "expect-scene " + cmd.name + ": no scene is running");
        return;
    }
    const auto names = sceneNames(scene);
    if (std::find(names.begin(), names.end(), cmd.name) != names.end()) return;
    fail(cmd, "expect-scene " + cmd.name + ": the running scene is " + names.front());
}

void ScriptRunner::expectVariable(const ScriptCommand& cmd) {
    const auto value = target_.variable(cmd.name);
    if (!value) {
        fail(cmd, "expect " + cmd.name + ": no such variable");
    } else if (!sameValue(*value, cmd.text)) {
        fail(cmd, "expect " + cmd.name + " " + cmd.text + ": it is " + *value);
    }
}

void ScriptRunner::expectLog(const ScriptCommand& cmd) {
    const bool found = engine::Log::containsSince(logMark_, cmd.text);
    // Moves on even when nothing matched, so one missing line does not change where the next
    // expect-log begins.
    logMark_ = engine::Log::sequence();
    if (!found) fail(cmd, "expect-log: no log line containing '" + cmd.text + "'");
}

void ScriptRunner::expectWarning(const ScriptCommand& cmd) {
    const std::vector<engine::LogEntry> problems = engine::Log::problemsSince(warningMark_);
    // Passes over all problems up to now, including those from other sources. Two sources that
    // warned in the same stretch therefore cannot be checked by two expect-warning lines in a row.
    warningMark_ = engine::Log::sequence();
    for (const engine::LogEntry& e : problems)
        if (e.source == cmd.name) return;
    fail(cmd, "expect-warning: no warning or error from '" + cmd.name + "'");
}

void ScriptRunner::expectSound(const ScriptCommand& cmd) {
    // The address is compared before audio_ is used, because the application may have installed
    // another engine since the run began.
    if (!audio_ || &engine::AudioEngine::shared() != audio_) {
        fail(cmd, "expect-sound " + cmd.text + ": no recording audio");
        return;
    }
    const auto started = audio_->startedSince(soundMark_);
    soundMark_ = audio_->mark();
    const std::string wanted = trimmed(cmd.text);
    // The trimmed comparison lets a file name with stray blanks at its ends match a script line
    // without them.
    for (const auto& e : started)
        if (e.file == cmd.text || trimmed(e.file) == wanted) return;
    std::string heard;
    for (const auto& e : started) heard += (heard.empty() ? "" : ", ") + ("'" + e.file + "'");
    fail(cmd, "expect-sound: '" + cmd.text + "' was not started" + (heard.empty() ? "" : " (started: " + heard + ")"));
}

void ScriptRunner::shot(const ScriptCommand& cmd) {
    // front() needs text that is not empty, which the parser ensures for shot.
    const std::string path = cmd.text.front() == '/' ? cmd.text : options_.outDir + "/" + cmd.text;
    // Draws the state as it stands without stepping a frame, so a shot does not shift the timing
    // of later commands.
    const engine::Image& frame = target_.drawFrame();
    // shotSaved is told only about files that were really written.
    if (!engine::savePngFile(frame, path, false)) fail(cmd, "shot: could not write " + path);
    else if (options_.shotSaved) options_.shotSaved(cmd.text, path);
}

}  // namespace headless
