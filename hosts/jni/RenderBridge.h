// RenderBridge: the game as a Java host's renderer drives it. It keeps the order a
// host must follow (folders, then the first init, then frames and input), turns bad
// input into one log line and nothing more, queues the host's callbacks (which may
// come from any thread) for the render thread's next steps (a few milliseconds of them
// a step, the rest carried over in order), writes the settings at most once a step on
// the store's writer thread, keeps touches out of a paused game, and hands out the frame
// (copied whole, or read in place with the rectangles that changed since last asked).
// Lifetime: one process-wide instance that lives until the process ends. The first
// init installs the sound, user-defaults and HTTP services, which live as long as the
// game; shutdown() ends the game and forgets the folders. Every call but post() takes
// one lock, so a host that breaks the one-render-thread rule cannot race a frame.
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "engine/platform/MainThreadQueue.h"
#include "engine/scene/Touch.h"
#include "hosts/jni/FrameHandOff.h"

namespace jnihost {

class RenderBridge {
public:
    // The platform's key code for the back key.
    static constexpr int kBackKey = 4;
    // The longest step: a stall beyond it is dropped, not played at once (as the
    // desktop, which catches up six frames at most). Looping animations and timers then
    // never see an absurd frame time.
    static constexpr float kMaxStepSeconds = 0.1f;
    // How long the queued host callbacks may run in one step; the rest wait for the next.
    // The first few always run, so a host's handful of calls lands in the next step even
    // when the thread was held up.
    static constexpr std::chrono::microseconds kCallbackBudget{2000};
    static constexpr size_t kCallbacksEveryStep = 8;

    // The process-wide bridge.
    static RenderBridge& instance();

    // Where content is read and pictures and settings are written; before the first init.
    void setFolders(const std::string& contentDir, const std::string& writableDir);
    // Renderer initialisation: the first call starts the game on a surface of this
    // size; a later one (context recreated) keeps the scene and only takes the size.
    void init(int width, int height);
    // Runs the queued host callbacks (within kCallbackBudget), then one frame of
    // `seconds` (at most kMaxStepSeconds), draws it and hands due settings to the writer.
    void step(float seconds);
    // The width and height of the last drawn frame (0 before the game started).
    int frameWidth() const;
    int frameHeight() const;
    // Copies the last frame as 0xAARRGGBB, top row first, into the memory `lend` hands
    // out (room for `capacity` ints), asked for only once the frame is known to fit and
    // while no frame can run; false (and one log line) when it does not fit, there is no
    // frame or `lend` gives nothing.
    bool readPixels(size_t capacity, const std::function<uint32_t*()>& lend) const;
    // Hands the frame's own pixels (premultiplied RGBA bytes, top row first, drawn by each
    // step; the same memory for the whole process) to `wrap`, which makes the host's
    // buffer over them; false (and one log line) before the game started.
    bool frameBuffer(const std::function<void(const uint8_t* pixels, size_t bytes)>& wrap) const;
    // Writes the rectangles of the frame changed since the last call, as x, y, width,
    // height in frame pixels from the top left, into `rects` (room for `capacity` ints)
    // and answers how many: 0 when nothing changed (their union when they do not all
    // fit). -1 (and one log line) before the start or with no room for one rectangle.
    int takeFrameChanges(int32_t* rects, size_t capacity);
    // One finger in surface pixels, origin top left, as a touch screen reports it.
    // Dropped while paused, and so are the moves and the end of a finger the game does
    // not hold (it was cancelled by the pause).
    void touch(engine::TouchPhase phase, int id, float x, float y);
    // A key press: kBackKey is the back key; other codes are ignored.
    void keyDown(int keyCode);
    // The app goes to the background: fingers still down are cancelled and the settings
    // are on disk when it returns (the platform may end the process after this).
    void pause();
    // The app comes back to the foreground.
    void resume();
    // Queues a host callback for the render thread's next step; any thread may call it.
    void post(std::function<void()> callback);

    // True once the first init started the game (until shutdown()).
    bool isStarted() const;
    // Ends the game, drops queued callbacks and forgets the folders.
    void shutdown();

private:
    RenderBridge() = default;
    // True when the game runs; otherwise logs that `call` came too early.
    bool started(const char* call) const;
    void start(int width, int height);

    mutable std::recursive_mutex mutex_;
    engine::MainThreadQueue callbacks_;
    bool foldersSet_ = false;
    bool started_ = false;
    bool busy_ = false;  // inside init or step: a host method calling back in must not nest a frame
    bool paused_ = false;
    bool pausedTouchLogged_ = false;  // one line per pause, however many fingers tap on it
    bool longStepLogged_ = false;
    std::map<int, engine::Vec2> fingers_;  // fingers down: id -> last surface point
    FrameHandOff handOff_;
};

}  // namespace jnihost
