// Node: the element of the scene tree. A node has a transform relative to its parent
// (position of the anchor, anchor in fractions of the content size, clockwise rotation
// in degrees, per-axis scale), a tint and opacity of its own (they do not cascade),
// visibility, a z-order (equal z keeps insertion order; negative z draws before the
// parent's own picture), a tag, and owned children.
// Lifetime: the tree owns its nodes through RefPtr; a parent holds each child until it
// is removed. `onEnter` runs when the node joins a running scene, `onExit` when it
// leaves it; removal with clean-up also ends the node's actions and timers.
// Drawing: each kind says what its own draw() shows (`picture()`), so the director can
// draw again only what changed; a node that leaves the screen (removed, hidden,
// restacked) hands the pixels it showed back to be drawn again.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Affine.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/draw/BlendFunc.h"
#include "engine/draw/PixelRect.h"

namespace engine {

class Action;
class Renderer;

// What a node's own draw() shows: the local rectangle it can touch and everything else that
// decides its pixels there. Two equal pictures at the same place draw the same pixels.
struct Picture {
    Rect bounds;             // local space; empty when draw() draws nothing
    uint64_t content = 0;    // the revision of the pixels shown (a texture's, a label's)
    uint64_t detail = 0;     // a second revision a kind may need (a particle step)
    Rect source;             // the texture rectangle, cap insets...
    Color4B paint;           // tint and opacity
    uint32_t mode = 0;       // blend factors, mirroring...
    // Local rectangles its opaque pixels fill whole, hiding what is under them (empty: none).
    std::array<Rect, 3> covers{};
    // The whole quad a picture of texels is placed on, when its bounds leave out clear texels
    // (then the bounds follow the content; empty for kinds whose bounds are the quad).
    Rect quad;
    bool operator==(const Picture&) const = default;
};

// The local rectangle a quad of `size` drawn from `texels` texels can touch: the quad and
// one texel around it (the renderer fades a quad's edges out over half a texel).
Rect quadBounds(Size size, Size texels);
// The local rectangle inside such a quad that its texels fill whole (one texel in from
// each edge); opaque texels there hide whatever was drawn under them.
Rect quadCover(Size size, Size texels);
// Blend factors (and up to 16 bits of a kind's own flags) as one number for Picture::mode.
uint32_t pictureMode(BlendFunc blend, uint32_t flags = 0);

// What the last frame painted on screen showed of a node; the director's painter keeps it.
struct ScreenRecord {
    uint64_t frame = 0;  // the painted frame it describes (0: none)
    Affine world;        // the node's transform into the frame
    PixelRect clip;      // the scissor its drawing was under
    PixelRect box;       // the frame pixels its own picture could touch
    PixelRect subtree;   // the same for the node and everything drawn below it
    Picture picture;
    std::vector<PixelRect> pieces;  // the frame pixels of its picture's pieces (none: the box)
};

class Node : public Ref {
public:
    static constexpr int kNoTag = -1;

    // Makes an empty node.
    static RefPtr<Node> create();
    ~Node() override;

    // --- transform ---
    void setPosition(Vec2 p) { position_ = p; dirty_ = true; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 position() const { return position_; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; dirty_ = true; }
    Vec2 anchorPoint() const { return anchor_; }
    // The anchor in content units: anchorPoint * contentSize.
    Vec2 anchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    void setContentSize(Size s) { size_ = s; dirty_ = true; }
    Size contentSize() const { return size_; }
    // Rotation in degrees, clockwise.
    void setRotation(float degrees) { rotation_ = degrees; dirty_ = true; }
    float rotation() const { return rotation_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; dirty_ = true; }
    void setScaleX(float s) { scaleX_ = s; dirty_ = true; }
    void setScaleY(float s) { scaleY_ = s; dirty_ = true; }
    // The uniform scale (scaleX; meaningful when both axes agree).
    float scale() const { return scaleX_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // When on (layers, scenes, menus), `position` is the lower-left origin and the
    // anchor only chooses the centre of rotation and scale.
    void setIgnoreAnchorPointForPosition(bool on) { ignoreAnchor_ = on; dirty_ = true; }
    bool ignoresAnchorPointForPosition() const { return ignoreAnchor_; }

    // The transform from this node's space into its parent's.
    const Affine& nodeToParentTransform() const;
    // The transform from this node's space into the scene's (world) space.
    Affine nodeToWorldTransform() const;
    // The transform from world space into this node's space (never NaN).
    Affine worldToNodeTransform() const;
    // Converts a world point into this node's space.
    Vec2 convertToNodeSpace(Vec2 world) const;
    // Converts a point of this node's space into world space.
    Vec2 convertToWorldSpace(Vec2 local) const;
    // The axis-aligned box, in the parent's space, of the transformed content rectangle.
    Rect boundingBox() const;

    // --- look ---
    void setVisible(bool v) {
        if (!v && visible_) leaveScreen();
        visible_ = v;
    }
    bool isVisible() const { return visible_; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B color() const { return color_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t opacity() const { return opacity_; }

    // --- tree ---
    void addChild(RefPtr<Node> child);
    void addChild(RefPtr<Node> child, int zOrder);
    void addChild(RefPtr<Node> child, int zOrder, int tag);
    // Removes a child; with clean-up its (and its subtree's) actions and timers end.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    // The first child carrying the tag, or null.
    Node* getChildByTag(int tag) const;
    // Changes a child's z-order; it goes after its new equals.
    void reorderChild(Node* child, int zOrder);
    // Changes the z-orders of several children with one sort: the same order as calling
    // reorderChild for each in turn (a hair dryer restacks hundreds of strands a step).
    void reorderChildren(Node* const* children, const int* zOrders, size_t count);
    const std::vector<RefPtr<Node>>& children() const { return children_; }
    // The children in drawing order (z order, equal z in insertion order).
    const std::vector<RefPtr<Node>>& sortedChildren() {
        sortChildren();
        return children_;
    }
    Node* parent() const { return parent_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    void setZOrder(int z);
    int zOrder() const { return zOrder_; }
    // True between onEnter and onExit.
    bool isRunning() const { return running_; }

    // --- moments ---
    // The node joined a running scene (children follow after the node itself).
    virtual void onEnter();
    // A transition into this node's scene finished.
    virtual void onEnterTransitionDidFinish();
    // The node leaves the running scene (children first).
    virtual void onExit();
    // Ends every action and timer of this node and its subtree.
    virtual void cleanup();
    // The class name without namespace (e.g. "MainScreen"); the headless host's
    // expect-scene reads it. Derived classes get theirs without overriding.
    virtual std::string typeName() const;

    // --- actions ---
    // Starts an action on this node at once; it is stepped from the next frame on.
    Action* runAction(RefPtr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    // The number of actions running on this node.
    int numberOfRunningActions() const;

    // --- timers (keyed by node and key; see Scheduler) ---
    // Runs `fn` once after `delay` seconds; a pending timer with the same key keeps its
    // first due time. A delay of 0 fires on the next frame.
    void scheduleOnce(std::function<void()> fn, float delay, const std::string& key);
    // Runs `fn(dt)` every `interval` seconds (0: every frame), after `delay`,
    // `repeat` extra times (kRepeatForever for no end).
    void schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                  const std::string& key);
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    // Cancels the timer with the key.
    void unschedule(const std::string& key);
    // True while a timer with the key is pending.
    bool isScheduled(const std::string& key) const;
    // Cancels every timer of this node (per-frame update included).
    void unscheduleAll();
    // Calls `update(dt)` every frame from the next one on.
    void scheduleUpdate();
    void unscheduleUpdate();
    // The per-frame hook that scheduleUpdate enables.
    virtual void update(float dt);

    // --- drawing ---
    // Draws this node and its subtree; `parentTransform` maps the parent's space into
    // the renderer's target space.
    virtual void visit(Renderer& renderer, const Affine& parentTransform);
    // Draws this node's own picture with its full transform (nothing for a plain node).
    virtual void draw(Renderer& renderer, const Affine& transform);
    // Does ahead the costly part of a draw with this transform into a target of this size
    // that can be kept for it (a still sprite's pixels), where its pixels are here
    // already; true when it did such work (nothing for a plain node).
    virtual bool prepareToDraw(const Affine& transform, int targetWidth, int targetHeight);
    // What draw() shows now (a kind that draws must say so here, bounds included).
    virtual Picture picture();
    // The local part of the picture that changed since `before`, which differs from the
    // picture now only in its content revision (a canvas's painted area); all of it by default.
    virtual Rect changedBounds(const Picture& before);
    // True when draw() leaves alone every pixel whose centre maps into the local rectangle
    // (clear texels there, under a blend that keeps the target); false when not known.
    virtual bool drawsNothingIn(const Rect& local) const;
    // Local rectangles that together hold all that draw() touches, for a kind whose picture
    // is many small pieces far apart (particles): a change then damages the pieces, not the
    // whole bounds. Adds nothing by default (the bounds are the piece).
    virtual void picturePieces(std::vector<Rect>& out) const;
    // A node that clips its subtree gives the target-space rectangle it clips to, under
    // `toTarget` (its full transform); false for none.
    virtual bool clipRect(const Affine& toTarget, Rect& out) const;
    // The painter's record of what the last painted frame showed of this node.
    ScreenRecord& screenRecord() { return screen_; }

protected:
    Node();
    // Sorts children by z-order, keeping insertion order among equals (when needed).
    void sortChildren();

private:
    // The node's pixels on screen are to be drawn again (it is going, hiding or moving in the stack).
    void leaveScreen();
    void insertChild(RefPtr<Node> child, int zOrder, int tag);
    void detachChild(size_t index, bool cleanup);

    // First, beside the position: a frame's action step reads the one and writes the others.
    bool running_ = false;
    mutable bool dirty_ = true;
    Vec2 position_, anchor_;
    Size size_;
    float rotation_ = 0, scaleX_ = 1, scaleY_ = 1;
    bool ignoreAnchor_ = false;
    mutable Affine transform_;

    bool visible_ = true;
    Color3B color_ = Color3B::white();
    uint8_t opacity_ = 255;

    std::vector<RefPtr<Node>> children_;
    Node* parent_ = nullptr;
    int tag_ = kNoTag;
    int zOrder_ = 0;
    uint64_t arrival_ = 0;  // insertion stamp, keeps equal z in insertion order
    bool childrenSorted_ = true;
    bool transitionDone_ = false;  // onEnterTransitionDidFinish ran since onEnter
    ScreenRecord screen_;
};

}  // namespace engine
