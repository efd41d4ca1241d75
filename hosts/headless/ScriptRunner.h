// ScriptRunner: runs a headless script against a target on a stepped clock (the
// Director's frame interval, 1/60 s, per frame). Before the target starts it resets the
// Director, seeds the random source, sets the content and writable folders and
// installs a recording audio engine and a recording host (with the device language).
// The whole script is parsed first: any malformed line is reported with its number and
// nothing runs. Each failed expectation is printed with its line number.
// Lifetime: holds references to the target and the output stream for its own life;
// the backends it installs stay installed after the run (the process or test decides).
#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw/Image.h"
#include "hosts/headless/ScriptCommand.h"
#include "hosts/headless/ScriptTarget.h"

namespace engine {
class RecordingAudioEngine;
class RecordingHost;
}  // namespace engine

namespace headless {

class ScriptRunner {
public:
    ScriptRunner(ScriptTarget& target, ScriptOptions options, std::ostream& out);

    // Runs the script; 0 when every line parsed and every expectation held, 1 otherwise.
    int run(std::string_view script);
    // Failed expectations and command errors of the last run.
    int failures() const { return failures_; }
    // The audio recorder of the last run (null before one).
    engine::RecordingAudioEngine* audio() const { return audio_; }
    // The host recorder of the last run (null before one).
    engine::RecordingHost* host() const { return host_; }

private:
    void installBackends();
    void execute(const ScriptCommand& cmd);
    // Runs `n` frames of the frame interval.
    void frames(long n);
    // The number of frames that `seconds` takes.
    long framesFor(double seconds) const;
    void touch(engine::TouchPhase phase, double x, double y);
    void fail(const ScriptCommand& cmd, const std::string& why);

    void expectScene(const ScriptCommand& cmd);
    void expectVariable(const ScriptCommand& cmd);
    void expectLog(const ScriptCommand& cmd);
    void expectWarning(const ScriptCommand& cmd);
    void expectSound(const ScriptCommand& cmd);
    void shot(const ScriptCommand& cmd);
    // Draws the frame as the game would and holds it against a whole redraw.
    void checkDamage();
    // Prints the slowest frames of the run (timeFrames).
    void reportFrameTimes();

    ScriptTarget& target_;
    ScriptOptions options_;
    std::ostream& out_;
    int failures_ = 0;
    int finger_ = 1;  // the touch id input commands use; `finger N` picks another
    uint64_t logMark_ = 0;
    uint64_t warningMark_ = 0;
    size_t soundMark_ = 0;
    engine::RecordingAudioEngine* audio_ = nullptr;
    engine::RecordingHost* host_ = nullptr;
    const ScriptCommand* current_ = nullptr;  // the command being carried out
    bool damageReported_ = false;             // the current command already reported a difference
    engine::Image reference_;                 // the whole redraw checkDamage compares with
    struct FrameTime {
        double ms;     // wall clock
        double cpuMs;  // the main thread's own processor time (waits for workers not counted)
        uint64_t frame;
        int line;
    };
    std::vector<FrameTime> frameTimes_;       // every frame's step and drawing (timeFrames)
};

// True when a variable's text equals the expected text: numbers compare as numbers
// (90 equals 90.0) and booleans take 1/0 or true/false.
bool sameValue(const std::string& actual, const std::string& expected);

}  // namespace headless
