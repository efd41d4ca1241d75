#include "engine/run/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/base/BackgroundJobs.h"
#include "engine/base/Log.h"
#include "engine/draw/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"

namespace engine {
namespace {

// Every node of the subtree in drawing order (negative z before the parent).
template <class T, class Pred>
void collectInDrawOrder(Node* node, std::vector<RefPtr<T>>& out, Pred pred) {
    // The first loop stops at the first child with z of 0 or more, so the order relies on children
    // being sorted by z. Children at -1, 0 and 2 give: child -1, the node itself, child 0, child
    // 2.
    const auto& kids = node->children();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->zOrder() < 0; ++i) collectInDrawOrder(kids[i].get(), out, pred);
    if (auto* t = dynamic_cast<T*>(node); t && pred(*t)) out.emplace_back(t);
    for (; i < kids.size(); ++i) collectInDrawOrder(kids[i].get(), out, pred);
}

// Topmost first: the reverse of drawing order.
template <class T, class Pred>
std::vector<RefPtr<T>> topmostFirst(Scene* scene, Pred pred) {
    // The list is a snapshot of counted references, so handlers may remove nodes from the tree
    // while a caller walks it.
    std::vector<RefPtr<T>> out;
    if (scene) collectInDrawOrder<T>(scene, out, pred);
    return {out.rbegin(), out.rend()};
}

}  // namespace

Director& Director::instance() {
    // Never destroyed: nodes held by globals may ask for it after main returns.
    static Director* director = new Director();
    return *director;
}

// The frame image has the design size whatever the window's size is. frame_ is declared before
// painter_, which reads its dimensions here.
Director::Director()
    : frame_(static_cast<int>(kDesignSize.width), static_cast<int>(kDesignSize.height)),
      painter_(frame_.width(), frame_.height()) {}

void Director::reset() {
    pending_ = nullptr;
    forgetTouches();
    input_.clear();
    if (transition_) {
        // Takes a reference before the fade is destroyed, since the fade may hold the last one and
        // the scene still has to exit and clean up.
        RefPtr<Scene> out(transition_->outgoing());
        transition_.reset();
        if (out && out->isRunning()) out->onExit();
        if (out) out->cleanup();
    }
    if (running_) {
        RefPtr<Scene> old = std::move(running_);
        running_ = nullptr;
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    // Cleared after the scenes have exited, so timers, actions or hooks added by their exit code
    // go too.
    hooks_.clear();
    actions_.removeAllActions();
    scheduler_.clear();
    interval_ = kDefaultInterval;
    animating_ = true;
    elapsed_ = 0;
    frames_ = 0;
    frameSize_ = kDesignSize;
    frame_.fill(Color4B{0, 0, 0, 0});
    painter_.damageAll();
    damageTracking_ = true;
}

// --- scenes ---

void Director::runWithScene(RefPtr<Scene> scene) {
    ENGINE_REQUIRE(scene, "runWithScene: null scene ignored");
    if (running_ || pending_) {
        log(LogLevel::Warning, "run", "runWithScene: a scene is already running; replacing it");
        replaceScene(std::move(scene));
        return;
    }
    running_ = std::move(scene);
    painter_.damageAll();
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
}

void Director::replaceScene(RefPtr<Scene> scene, Transition transition) {
    ENGINE_REQUIRE(scene, "replaceScene: null scene ignored");
    // The switch waits for the next frame: the caller is usually inside the old scene.
    pending_ = std::move(scene);
    pendingKind_ = transition;
}

void Director::applyPendingScene() {
    if (!pending_) return;
    // pending_ is emptied before any scene code runs, so a replaceScene() made from onEnter() is
    // kept for the following frame.
    RefPtr<Scene> next = std::move(pending_);
    pending_ = nullptr;
    // A fade still under way is completed first: its old scene leaves, and its new one is told the
    // transition finished before being replaced itself.
    if (transition_) finishTransition();
    forgetTouches();
    painter_.damageAll();
    // A fade needs a scene to fade from; without one the change is made at once.
    if (pendingKind_ == Transition::None || !running_) {
        RefPtr<Scene> old = std::move(running_);
        if (old) {
            old->onExit();
            old->cleanup();
        }
        running_ = std::move(next);
        old = nullptr;  // destroyed here unless someone else holds it
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
        return;
    }
    // The incoming scene enters now, so its timers count from the start of the fade.
    transition_ = std::make_unique<TransitionFade>(std::move(running_), next.get(), kFadeDuration);
    running_ = std::move(next);
    // onEnterTransitionDidFinish() is held back until finishTransition().
    running_->onEnter();
}

void Director::finishTransition() {
    // transition_ is emptied first, so the scene code called below already sees isInTransition()
    // false.
    std::unique_ptr<TransitionFade> done = std::move(transition_);
    RefPtr<Scene> out(done->outgoing());
    done.reset();
    painter_.damageAll();
    if (out) {
        // Skipped if the scene has already stopped running, so onExit() is not called a second
        // time.
        if (out->isRunning()) out->onExit();
        out->cleanup();
    }
    out = nullptr;  // the old scene goes here
    if (running_) running_->onEnterTransitionDidFinish();
}

// --- clock ---

void Director::setAnimationInterval(double seconds) {
    if (!(std::isfinite(seconds) && seconds > 0)) {
        logf(LogLevel::Warning, "run", "setAnimationInterval: bad interval %g ignored", seconds);
        return;
    }
    interval_ = seconds;
}

void Director::mainLoop(float dt) {
    if (!animating_) return;
    if (!(std::isfinite(dt) && dt >= 0)) {
        logf(LogLevel::Warning, "run", "mainLoop: bad frame time %g; using the frame interval", static_cast<double>(dt));
        dt = static_cast<float>(interval_);
    }
    ++frames_;
    elapsed_ += dt;
    scheduler_.beginFrame();
    actions_.beginFrame();
    applyPendingScene();
    dispatchInput();
    scheduler_.update(dt);
    actions_.update(dt);
    if (transition_ && transition_->advance(dt)) finishTransition();
    for (size_t i = 0, n = hooks_.size(); i < n; ++i) hooks_[i]();
    // Without worker threads, background work (pictures decoding) goes on between frames.
    if (BackgroundJobs& jobs = BackgroundJobs::shared(); !jobs.hasWorkers()) jobs.runOne();
}

// --- window ---

void Director::setFrameSize(Size pixels) {
    if (!(pixels.width >= 1 && pixels.height >= 1)) {
        logf(LogLevel::Warning, "run", "setFrameSize: bad window size %g x %g ignored", static_cast<double>(pixels.width),
             static_cast<double>(pixels.height));
        return;
    }
    frameSize_ = pixels;
}

// With a 1536 x 2048 window both factors are 0.5, so window point (384, 512) becomes (192, 1024 -
// 256) = (192, 768).
Vec2 Director::convertToDesign(Vec2 windowPoint) const {
    const float sx = kDesignSize.width / frameSize_.width;
    const float sy = kDesignSize.height / frameSize_.height;
    return {windowPoint.x * sx, kDesignSize.height - windowPoint.y * sy};
}

// --- input ---

void Director::queueTouches(TouchPhase phase, std::vector<TouchPoint> designPoints) {
    if (designPoints.empty()) return;
    input_.push_back(InputEvent{false, phase, std::move(designPoints)});
}

void Director::queueWindowTouches(TouchPhase phase, const std::vector<TouchPoint>& windowPoints) {
    std::vector<TouchPoint> design;
    design.reserve(windowPoints.size());
    for (const TouchPoint& p : windowPoints) design.push_back({p.id, convertToDesign(p.point)});
    queueTouches(phase, std::move(design));
}

void Director::queueBackKey() { input_.push_back(InputEvent{true, TouchPhase::Began, {}}); }

void Director::dispatchInput() {
    std::vector<InputEvent> events;
    // Swapped out first, so input queued by a handler waits for the next frame and does not extend
    // this loop.
    events.swap(input_);
    for (const InputEvent& e : events) {
        // Events met during a fade are discarded, not saved for later.
        if (!running_ || transition_) continue;  // input is off during a fade
        if (e.backKey) {
            dispatchBackKey();
        } else {
            dispatchTouches(e.phase, e.points);
        }
    }
}

void Director::forgetTouches() {
    // Menus following a touch let go of it, so they can take the next one.
    std::map<int, RefPtr<Menu>> claims;
    claims.swap(claims_);
    for (auto& [id, menu] : claims) menu->touchCancelled(touches_[id]);
    touches_.clear();
    takers_.clear();
}

void Director::dispatchTouches(TouchPhase phase, const std::vector<TouchPoint>& points) {
    std::vector<Touch*> forLayers;
    std::vector<int> finished;
    for (const TouchPoint& p : points) {
        if (!std::isfinite(p.point.x) || !std::isfinite(p.point.y)) {
            logf(LogLevel::Warning, "run", "touch %d: bad point ignored", p.id);
            continue;
        }
        if (phase == TouchPhase::Began) {
            if (touches_.count(p.id)) {
                logf(LogLevel::Warning, "run", "touch %d began again without ending; restarting it", p.id);
                if (auto c = claims_.find(p.id); c != claims_.end()) {
                    RefPtr<Menu> m = c->second;
                    claims_.erase(c);
                    m->touchCancelled(touches_[p.id]);
                }
            }
            Touch& t = touches_[p.id];
            t = Touch{p.id, p.point, p.point, p.point};
            takers_.erase(p.id);
            bool claimed = false;
            auto menus = topmostFirst<Menu>(running_.get(), [](Menu& m) { return m.isRunning(); });
            for (auto& m : menus) {
                if (m->touchBegan(t)) {
                    claims_[p.id] = m;
                    claimed = true;
                    break;
                }
            }
            if (!claimed) forLayers.push_back(&t);
            continue;
        }
        auto it = touches_.find(p.id);
        if (it == touches_.end()) continue;  // began while input was off, or never
        Touch& t = it->second;
        t.previousLocation = t.location;
        t.location = p.point;
        if (phase != TouchPhase::Moved) finished.push_back(p.id);
        auto claim = claims_.find(p.id);
        if (claim != claims_.end()) {
            RefPtr<Menu> m = claim->second;
            if (phase == TouchPhase::Moved) m->touchMoved(t);
            else if (phase == TouchPhase::Ended) m->touchEnded(t);
            else m->touchCancelled(t);
            continue;
        }
        forLayers.push_back(&t);
    }
    if (!forLayers.empty()) {
        auto layers = topmostFirst<Layer>(running_.get(), [](Layer& l) { return l.isTouchEnabled(); });
        std::vector<Touch*> own;
        for (auto& l : layers) {
            // A handler above may have removed this layer or switched its touches off.
            if (!l->isRunning() || !l->isTouchEnabled()) continue;
            if (phase == TouchPhase::Began) {
                for (Touch* t : forLayers) takers_[t->id].push_back(l.get());
                l->onTouchesBegan(forLayers);
                continue;
            }
            // A touch that began while this layer took none (its touches were off, or it
            // was not there yet) is not this layer's: it would drive whatever the layer
            // holds now.
            own.clear();
            for (Touch* t : forLayers) {
                const auto taken = takers_.find(t->id);
                if (taken == takers_.end()) continue;
                const auto& ls = taken->second;
                if (std::find(ls.begin(), ls.end(), l.get()) != ls.end()) own.push_back(t);
            }
            if (own.empty()) continue;
            switch (phase) {
                case TouchPhase::Began: break;
                case TouchPhase::Moved: l->onTouchesMoved(own); break;
                case TouchPhase::Ended: l->onTouchesEnded(own); break;
                case TouchPhase::Cancelled: l->onTouchesCancelled(own); break;
            }
        }
    }
    for (int id : finished) {
        touches_.erase(id);
        claims_.erase(id);
        takers_.erase(id);
    }
}

void Director::dispatchBackKey() {
    auto layers = topmostFirst<Layer>(running_.get(), [](Layer& l) { return l.isKeypadEnabled(); });
    // Each layer is checked again just before its call, since one above may have removed it or
    // turned its keypad off.
    for (auto& l : layers)
        if (l->isRunning() && l->isKeypadEnabled()) l->keyBackClicked();
}

// --- hooks and drawing ---

void Director::addFrameHook(std::function<void()> hook) {
    // An empty function is dropped here, as calling it in mainLoop() would throw.
    if (hook) hooks_.push_back(std::move(hook));
}

namespace {

// Walks a tree as a draw does (the same transforms) and lets up to `budget` of its nodes
// prepare their drawing; gives what is left of the budget.
int prepareTree(Node& node, const Affine& parent, int width, int height, int budget) {
    if (!node.isVisible() || budget <= 0) return budget;
    const Affine t = parent * node.nodeToParentTransform();
    if (node.prepareToDraw(t, width, height)) --budget;
    for (const RefPtr<Node>& child : node.children()) budget = prepareTree(*child, t, width, height, budget);
    return budget;
}

}  // namespace

const Image& Director::drawFrame() {
    if (transition_) {
        // The veil changes every pixel: the plain whole drawing.
        drawWhole(frame_);
        painter_.paintedElsewhere();
        // While the outgoing scene shows, the incoming one readies a costly draw a frame
        // (a still sprite's pixels), so its first frame is an ordinary one.
        if (transition_->showsOutgoing() && transition_->incoming())
            prepareTree(*transition_->incoming(), Affine::identity(), frame_.width(), frame_.height(), kPreparedPerFrame);
        return frame_;
    }
    painter_.paint(running_.get(), frame_, !damageTracking_);
    return frame_;
}

void Director::drawWhole(Image& into) {
    // An image of the right size is reused; another size is replaced by a new one of the frame's
    // dimensions.
    if (into.width() != frame_.width() || into.height() != frame_.height()) into = Image(frame_.width(), frame_.height());
    Renderer renderer(into);
    renderer.clearLazily(Color4B{0, 0, 0, 255});  // a room's backdrop makes the clear free
    // During a fade the transition does the drawing in place of a plain visit to running_. With no
    // scene at all the picture stays black.
    if (transition_) {
        transition_->draw(renderer);
    } else if (running_) {
        running_->visit(renderer, Affine::identity());
    }
}

}  // namespace engine
