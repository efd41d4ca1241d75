/*
 * Provides the scene tree's base node: it places itself in its parent, owns an ordered list of
 * children, passes the enter and exit moments down and draws its subtree. Children are held
 * through RefPtr while the link back to the parent is a plain pointer, so each path that drops a
 * child also clears that pointer. Attaching to a running node enters the child, and detaching a
 * running child exits it. Actions and timers live in the Director's managers, which get this node
 * as the target. visit() multiplies transforms on the way down and relies on the children being
 * sorted by z, then by arrival.
 */
#include "engine/scene/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <typeinfo>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/draw/Renderer.h"
#include "engine/run/Director.h"
#include "engine/run/Scheduler.h"

namespace engine {
namespace {

// Insertion stamps shared by every node, so reordering can put a child after its equals.
uint64_t nextArrival() {
    // Stamps start at 1 and only grow, so no two insertions or reorders share one.
    static uint64_t counter = 0;
    return ++counter;
}

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

}  // namespace

// Grows the content rectangle by one texel, measured in content units, on each side. A 100 x 50
// size with 50 x 50 texels has gaps of 2 and 1 and gives (-2, -1, 104, 52). A zero side returns an
// empty rectangle before it can be divided by.
Rect quadBounds(Size size, Size texels) {
    if (!(size.width != 0 && size.height != 0 && texels.width != 0 && texels.height != 0)) return {};
    const float gx = std::fabs(size.width / texels.width), gy = std::fabs(size.height / texels.height);
    return Rect(-gx, -gy, size.width + 2 * gx, size.height + 2 * gy);
}

// The inward counterpart of quadBounds: 100 x 50 with 50 x 50 texels gives (2, 1, 96, 48). A
// picture two texels wide or high, or less, has no interior left and yields an empty rectangle.
Rect quadCover(Size size, Size texels) {
    if (!(size.width > 0 && size.height > 0 && texels.width > 0 && texels.height > 0)) return {};
    const float gx = size.width / texels.width, gy = size.height / texels.height;
    if (size.width <= 2 * gx || size.height <= 2 * gy) return {};
    return Rect(gx, gy, size.width - 2 * gx, size.height - 2 * gy);
}

// Packs src into bits 0-7, dst into bits 8-15 and the flags from bit 16 up, so src 1, dst 2, flags
// 1 gives 0x10201. Each blend factor must fit in 8 bits and the flags in 16, or different modes
// could pack to the same value.
uint32_t pictureMode(BlendFunc blend, uint32_t flags) {
    return uint32_t(blend.src) | uint32_t(blend.dst) << 8 | flags << 16;
}

RefPtr<Node> Node::create() { return RefPtr<Node>(new Node()); }

Node::Node() = default;

Node::~Node() {
    // Children may be held elsewhere; they must not point back at a dead parent.
    for (auto& c : children_) c->parent_ = nullptr;
    // A node dropped without clean-up still must not leave work behind in the managers.
    Director& d = Director::instance();
    d.actionManager().removeAllActionsFromTarget(this);
    d.scheduler().unscheduleAll(this);
}

// --- transform ---

const Affine& Node::nodeToParentTransform() const {
    // Whatever changes a value used below must set dirty_, or the old matrix keeps being returned.
    if (!dirty_) return transform_;
    float cs = 1, sn = 0;
    if (rotation_ != 0) {
        const float r = rotation_ * kDegToRad;
        cs = std::cos(r);
        sn = std::sin(r);
    }
    // Clockwise rotation with y up, applied after the per-axis scale.
    Affine t;
    // At 90 degrees and scale 1 this gives a = 0, b = -1, c = 1, d = 0, so the point (1, 0) goes
    // to (0, -1): right turns to down.
    t.a = scaleX_ * cs;
    t.b = -scaleX_ * sn;
    t.c = scaleY_ * sn;
    t.d = scaleY_ * cs;
    const Vec2 ap = anchorPointInPoints();
    // The anchor lands on `position`; ignoring the anchor moves the origin there instead.
    float x = position_.x, y = position_.y;
    // The anchor stays the centre of scale and rotation here. With position (100, 50), anchor
    // point (20, 10) and scale 2, the anchor lands on (120, 60) and the origin on (80, 40).
    if (ignoreAnchor_) {
        x += ap.x;
        y += ap.y;
    }
    // Solves for the translation that sends the anchor to (x, y). Without ignoreAnchor_, position
    // (100, 50), anchor point (20, 10) and scale 2 give tx = 60 and ty = 30, and 2 * 20 + 60 is
    // 100 again.
    t.tx = x - (t.a * ap.x + t.c * ap.y);
    t.ty = y - (t.b * ap.x + t.d * ap.y);
    transform_ = t;
    dirty_ = false;
    return transform_;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor multiplies from the left, so its transform applies after those below it. Only
    // local matrices are cached, so the cost grows with depth.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

// A true inverse exists only while no scale between this node and the root is zero.
Affine Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

// In the parent's coordinates and from the content size alone; children that stick out are not
// counted.
Rect Node::boundingBox() const {
    return nodeToParentTransform().applyRect(Rect(0, 0, size_.width, size_.height));
}

// --- tree ---

void Node::addChild(RefPtr<Node> child) {
    // z and tag are read before the pointer is moved away, and null is tolerated so that
    // insertChild can report it.
    const int z = child ? child->zOrder_ : 0;
    const int tag = child ? child->tag_ : kNoTag;
    insertChild(std::move(child), z, tag);
}

void Node::addChild(RefPtr<Node> child, int zOrder) {
    const int tag = child ? child->tag_ : kNoTag;
    insertChild(std::move(child), zOrder, tag);
}

void Node::addChild(RefPtr<Node> child, int zOrder, int tag) { insertChild(std::move(child), zOrder, tag); }

void Node::insertChild(RefPtr<Node> child, int zOrder, int tag) {
    ENGINE_REQUIRE(child, "addChild: null child ignored");
    ENGINE_REQUIRE(!child->parent_, "addChild: the node already has a parent; ignored");
    ENGINE_REQUIRE(child.get() != this, "addChild: a node cannot be its own child; ignored");
    // An ancestor taken in as a child would close a loop that every walk of the tree
    // (transforms, drawing, enter and exit) would follow for ever.
    bool ancestor = false;
    // The child has no parent at this point, so only the root of this node's tree can match.
    for (const Node* n = parent_; n && !ancestor; n = n->parent_) ancestor = n == child.get();
    ENGINE_REQUIRE(!ancestor, "addChild: a node cannot take one of its ancestors as a child; ignored");
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->arrival_ = nextArrival();
    // The common case (z at or above the last child) keeps the list sorted for free.
    if (!children_.empty() && zOrder < children_.back()->zOrder_) childrenSorted_ = false;
    // The next move empties `child`, so its address is kept for the calls below.
    Node* raw = child.get();
    children_.push_back(std::move(child));
    sortChildren();
    // Under a parent that is not running, the child waits for the parent's own onEnter. Likewise
    // the second moment is sent here only if the parent has already had it.
    if (running_) {
        raw->onEnter();
        if (transitionDone_ && raw->parent_ == this) raw->onEnterTransitionDidFinish();
    }
}

void Node::leaveScreen() {
    if (screen_.frame != 0) Director::instance().painter().damageShown(screen_);
}

// The child leaves the list before its callbacks run, so they no longer find it among the
// children, yet parent_ stays set until the end. It therefore cannot be added elsewhere from its
// own onExit. Without cleanup, its actions and timers are not removed from the managers.
void Node::detachChild(size_t index, bool cleanup) {
    RefPtr<Node> child = children_[index];  // keeps it alive through onExit and cleanup
    child->leaveScreen();
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<RefPtr<Node>> old;
    // Callbacks see an empty list, and children they add go into the new one and survive this
    // call.
    old.swap(children_);
    for (auto& c : old) {
        c->leaveScreen();
        if (c->running_) c->onExit();
        if (cleanup) c->cleanup();
        c->parent_ = nullptr;
    }
    childrenSorted_ = true;
}

// The parent's list may hold the last reference, so the node can be gone when this returns.
void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// Searches direct children only and returns the first in draw order when several share the tag.
Node* Node::getChildByTag(int tag) const {
    for (const auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    child->leaveScreen();  // it now draws before or after other nodes
    child->zOrder_ = zOrder;
    // The fresh stamp moves the child behind its equals even if z is unchanged: with A, B, C all
    // at 0, reordering A to 0 gives B, C, A.
    child->arrival_ = nextArrival();
    childrenSorted_ = false;
    sortChildren();
}

// Sorts once for the whole batch. Stamps are given in array order, so listed children with equal z
// end up in that order. Both arrays need `count` entries; null or foreign nodes are skipped.
void Node::reorderChildren(Node* const* children, const int* zOrders, size_t count) {
    bool changed = false;
    for (size_t k = 0; k < count; ++k) {
        Node* child = children[k];
        if (!child || child->parent_ != this) continue;
        child->leaveScreen();
        child->zOrder_ = zOrders[k];
        child->arrival_ = nextArrival();
        changed = true;
    }
    if (!changed) return;
    childrenSorted_ = false;
    sortChildren();
}

void Node::setZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        // Without a parent the value is just stored, and addChild without a z uses it later.
        zOrder_ = z;
    }
}

void Node::sortChildren() {
    if (childrenSorted_) return;
    // Unique stamps leave no ties, so it does not matter that std::sort is not stable.
    std::sort(children_.begin(), children_.end(), [](const RefPtr<Node>& l, const RefPtr<Node>& r) {
        return l->zOrder_ != r->zOrder_ ? l->zOrder_ < r->zOrder_ : l->arrival_ < r->arrival_;
    });
    childrenSorted_ = true;
}

// --- moments ---

void Node::onEnter() {
    // Set before the children enter, so that one added meanwhile is entered by insertChild. The
    // running_ test below then keeps a child from being entered twice.
    running_ = true;
    transitionDone_ = false;
    // A snapshot: onEnter of a child may add or remove siblings.
    const std::vector<RefPtr<Node>> kids = children_;
    for (const auto& c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    transitionDone_ = true;
    const std::vector<RefPtr<Node>> kids = children_;
    for (const auto& c : kids)
        if (c->parent_ == this && c->running_) c->onEnterTransitionDidFinish();
}

void Node::onExit() {
    // Children exit while this node still counts as running, and the copied references keep a
    // child alive if a sibling's onExit removes it.
    const std::vector<RefPtr<Node>> kids = children_;
    for (const auto& c : kids)
        if (c->parent_ == this && c->running_) c->onExit();
    running_ = false;
    transitionDone_ = false;
}

// Stops the work of the whole subtree but leaves parent and child links intact.
void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    const std::vector<RefPtr<Node>> kids = children_;
    for (const auto& c : kids) c->cleanup();
}

std::string Node::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The buffer comes from malloc and must be freed here; on failure it is null, which free
    // accepts, and the mangled name is used. "engine::Label" ends up as "Label".
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && plain) ? plain : mangled;
    std::free(plain);
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// --- actions ---

Action* Node::runAction(RefPtr<Action> action) {
    ENGINE_REQUIRE(action, "runAction: null action ignored", nullptr);
    return Director::instance().actionManager().addAction(std::move(action), this);
}

void Node::stopAllActions() { Director::instance().actionManager().removeAllActionsFromTarget(this); }

// Unlike the calls by tag, this passes no target, only the action itself.
void Node::stopAction(Action* action) { Director::instance().actionManager().removeAction(action); }

void Node::stopActionByTag(int tag) { Director::instance().actionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return Director::instance().actionManager().actionByTag(tag, this); }

int Node::numberOfRunningActions() const {
    return Director::instance().actionManager().numberOfRunningActions(this);
}

// --- timers ---

void Node::scheduleOnce(std::function<void()> fn, float delay, const std::string& key) {
    // The node and key together name the timer, and unschedule needs the same key.
    Director::instance().scheduler().scheduleOnce(this, key, std::move(fn), delay);
}

void Node::schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    Director::instance().scheduler().schedule(this, key, std::move(fn), interval, repeat, delay);
}

void Node::unschedule(const std::string& key) { Director::instance().scheduler().unschedule(this, key); }

bool Node::isScheduled(const std::string& key) const {
    return Director::instance().scheduler().isScheduled(this, key);
}

void Node::unscheduleAll() { Director::instance().scheduler().unscheduleAll(this); }

void Node::scheduleUpdate() { Director::instance().scheduler().scheduleUpdate(this); }

void Node::unscheduleUpdate() { Director::instance().scheduler().unscheduleUpdate(this); }

void Node::update(float) {}

// --- drawing ---

void Node::visit(Renderer& renderer, const Affine& parentTransform) {
    // A hidden node hides its whole subtree.
    if (!visible_) return;
    sortChildren();
    const Affine t = parentTransform * nodeToParentTransform();
    Rect clip;
    const bool clipped = clipRect(t, clip);
    // Opened only when there is a clip, and held until the function returns, so it covers the
    // node's own drawing and all its children.
    std::optional<ScissorScope> scissor;
    if (clipped) scissor.emplace(renderer, clip);
    size_t i = 0;
    // The count is taken once, so drawing must not add or remove children of this node.
    const size_t n = children_.size();
    // Children below zero go under the node's own picture, the rest over it: z -1, 0, 2 draws -1,
    // the node, 0, 2.
    for (; i < n && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(renderer, t);
    draw(renderer, t);
    for (; i < n; ++i) children_[i]->visit(renderer, t);
}

void Node::draw(Renderer&, const Affine&) {}

bool Node::prepareToDraw(const Affine&, int, int) { return false; }

// Empty, matching the default draw, which paints nothing.
Picture Node::picture() { return {}; }

// By default any change counts as touching the full bounds of the current picture.
Rect Node::changedBounds(const Picture&) { return picture().bounds; }

void Node::picturePieces(std::vector<Rect>&) const {}

bool Node::drawsNothingIn(const Rect&) const { return false; }

bool Node::clipRect(const Affine&, Rect&) const { return false; }

}  // namespace engine
