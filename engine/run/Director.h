// Director: runs the scenes. It holds the running scene, changes scenes (at once or
// with the round fade), steps frames on a clock the host gives it, turns window
// touches into design coordinates (768 x 1024, exact fit, origin bottom left), hands
// touch sets and the back key to menus and layers, and draws the frame on request.
// A frame: scene change -> queued input -> timers and per-frame updates -> actions ->
// transition -> frame hooks (HTTP answers, host callbacks) -> (drawing, when asked).
// Drawing keeps the frame between calls and draws again only what changed since the
// last one (nothing at all when nothing did); a new scene or a fade draws it whole.
// Lifetime: one process-wide instance that is never destroyed (nodes that outlive
// main may still reach it); reset() puts it back to its start state for tests. It owns
// the scheduler, the action manager, the frame image, its painter and the frame hooks.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/action/ActionManager.h"
#include "engine/base/Size.h"
#include "engine/draw/Image.h"
#include "engine/run/FramePainter.h"
#include "engine/run/Scheduler.h"
#include "engine/run/TransitionFade.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"

namespace engine {

class Layer;
class Menu;

class Director {
public:
    static constexpr Size kDesignSize{768, 1024};
    static constexpr float kFadeDuration = 1.5f;
    static constexpr double kDefaultInterval = 1.0 / 60.0;
    enum class Transition { None, Fade };

    // The process-wide director.
    static Director& instance();
    // Drops every scene, timer, action, hook and queued input; back to the defaults.
    void reset();

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actions_; }

    // --- scenes ---
    // Shows the first scene at once (a later call acts as replaceScene).
    void runWithScene(RefPtr<Scene> scene);
    // Replaces the running scene at the start of the next frame, at once or with the
    // round fade (1.5 s; input is off during it; the old scene is destroyed at its end).
    void replaceScene(RefPtr<Scene> scene, Transition transition = Transition::None);
    // The scene the game is in: during a fade, the incoming one (its onEnter has run).
    Scene* runningScene() const { return running_.get(); }
    // True while a fade is under way.
    bool isInTransition() const { return transition_ != nullptr; }
    // The scene leaving during a fade (null otherwise).
    Scene* outgoingScene() const { return transition_ ? transition_->outgoing() : nullptr; }
    // True while a fade shows the scene leaving (its first half).
    bool showsOutgoingScene() const { return transition_ && transition_->showsOutgoing(); }

    // --- clock ---
    // Seconds per frame (default 1/60); bad values are ignored.
    void setAnimationInterval(double seconds);
    double animationInterval() const { return interval_; }
    // The app went to the background: frames do nothing until startAnimation.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Runs one frame of the animation interval.
    void mainLoop() { mainLoop(static_cast<float>(interval_)); }
    // Runs one frame of `dt` seconds (nothing while stopped).
    void mainLoop(float dt);
    // Seconds of frames run so far.
    double elapsed() const { return elapsed_; }
    // Frames run so far.
    uint64_t frameCount() const { return frames_; }

    // --- window ---
    // The window (frame) size in pixels; the design area is stretched over it.
    void setFrameSize(Size pixels);
    Size frameSize() const { return frameSize_; }
    // The design size every screen is laid out in.
    Size winSize() const { return kDesignSize; }
    // A window pixel (origin top left) in design coordinates (origin bottom left).
    Vec2 convertToDesign(Vec2 windowPoint) const;

    // --- input (dispatched at the start of the next frame) ---
    // Queues a touch set in design coordinates.
    void queueTouches(TouchPhase phase, std::vector<TouchPoint> designPoints);
    // Queues a touch set in window pixels.
    void queueWindowTouches(TouchPhase phase, const std::vector<TouchPoint>& windowPoints);
    // Queues the back key.
    void queueBackKey();
    // True when input reaches the scene (not during a fade).
    bool isInputEnabled() const { return transition_ == nullptr; }
    // The fingers currently down.
    const std::map<int, Touch>& activeTouches() const { return touches_; }

    // --- frame hooks ---
    // Runs `hook` every frame after the actions (hooks live until reset).
    void addFrameHook(std::function<void()> hook);

    // --- drawing ---
    // Brings the frame image up to date with the running scene (and a fade's veil) and
    // returns it: only what changed since the last call is drawn again.
    const Image& drawFrame();
    // The frame drawn last. Its pixels stay at one address for the life of the process
    // (a host may read them in place between frames).
    const Image& frame() const { return frame_; }
    // The frame rectangles the last drawFrame() drew again; empty when nothing changed.
    const std::vector<PixelRect>& frameDamage() const { return painter_.painted(); }
    // On (the default), drawFrame draws only what changed; off, it draws every frame whole.
    void setDamageTracking(bool on) { damageTracking_ = on; }
    bool isDamageTracking() const { return damageTracking_; }
    // The next drawFrame draws the whole frame.
    void damageAll() { painter_.damageAll(); }
    // Draws the running scene whole into `into` the plain way (every node visited and drawn,
    // nothing skipped), without touching the frame: the reference the damage is checked by.
    void drawWhole(Image& into);
    // What keeps track of the frame's damage (nodes report to it as they leave the screen).
    FramePainter& painter() { return painter_; }

private:
    // Draws a scene fading in readies in each frame of the fade's first half.
    static constexpr int kPreparedPerFrame = 1;

    Director();
    struct InputEvent {
        bool backKey;
        TouchPhase phase;
        std::vector<TouchPoint> points;
    };

    void applyPendingScene();
    void finishTransition();
    void dispatchInput();
    void dispatchTouches(TouchPhase phase, const std::vector<TouchPoint>& points);
    void dispatchBackKey();
    void forgetTouches();

    Scheduler scheduler_;
    ActionManager actions_;
    RefPtr<Scene> running_;
    RefPtr<Scene> pending_;
    Transition pendingKind_ = Transition::None;
    std::unique_ptr<TransitionFade> transition_;

    double interval_ = kDefaultInterval;
    bool animating_ = true;
    double elapsed_ = 0;
    uint64_t frames_ = 0;
    Size frameSize_ = kDesignSize;

    std::vector<InputEvent> input_;
    std::map<int, Touch> touches_;  // node-based: Touch pointers stay put while others come and go
    std::map<int, RefPtr<Menu>> claims_;
    // The layers each touch began on: only they hear its moves and its end. Compared by
    // address only, never followed (a layer may go while a touch is down).
    std::map<int, std::vector<const Node*>> takers_;
    std::deque<std::function<void()>> hooks_;  // a deque: hooks may add hooks while running
    Image frame_;
    FramePainter painter_;
    bool damageTracking_ = true;
};

}  // namespace engine
