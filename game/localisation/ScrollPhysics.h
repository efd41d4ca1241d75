// ScrollPhysics: the motion of a scrolling list along one axis, kept apart from its
// nodes so the rules can be stepped frame by frame: a damped drag past either end, a
// fling that loses one point of speed per frame, the 20 %-per-frame ease back into
// range, and the scroll bar's ratio, position, anchor end and squash.
// Offsets follow the list's content node: horizontally 0 down to -(content - view),
// vertically 0 up to (content - view).
// Lifetime: a plain value owned by its scroll view.
#pragma once
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

class ScrollPhysics {
public:
    enum Type { Horizontal = 1, Vertical = 2 };
    // Shortest scroll bar, in points.
    static constexpr float kMinBarLength = 30;

    struct Bar {
        bool shown = false;      // false when the whole list fits in the view
        float ratio = 0;         // bar movement per content point
        float length = 0;        // along the axis
    };

    // 1 horizontal, 2 vertical; any other type makes every operation do nothing.
    void setType(int type) { type_ = type; }
    int type() const { return type_; }
    bool validType() const { return type_ == Horizontal || type_ == Vertical; }

    void setViewSize(engine::Size s) { view_ = s; }
    engine::Size viewSize() const { return view_; }
    void setContentSize(engine::Size s) { content_ = s; }
    engine::Size contentSize() const { return content_; }
    void setOffset(engine::Vec2 o) { offset_ = o; }
    engine::Vec2 offset() const { return offset_; }

    // A finger went down on the list: speed and overshoot start over.
    void touchBegan();
    // The finger moved by `delta`: the content follows, damped while pulled past an end.
    void touchMoved(engine::Vec2 delta);
    // The finger lifted: the last movement becomes the fling.
    void touchEnded();
    bool dragging() const { return dragging_; }

    // One frame while not dragging: ease back into range, else fling on.
    void step();

    float speed() const { return speed_; }
    int direction() const { return direction_; }
    float overshoot() const { return overshoot_; }

    // The largest offset magnitude along the axis: content minus view, at least 0.
    float maxScroll() const;
    // How far the offset lies past either end along the axis (0 inside the range).
    float distanceBeyondEnd() const;
    // The offset along the axis, as a distance from the start (0 .. maxScroll inside).
    float scrolled() const;

    // The bar made on a touch: hidden when the list fits, else its ratio and length.
    Bar makeBar() const;
    // Where the bar sits along the axis (layer coordinates) for its ratio and length,
    // with the anchor at the far end when `farAnchor`.
    float barPosition(const Bar& bar, bool farAnchor) const;
    // True when the bar should be anchored at its far end (past half of the range).
    bool barAtFarEnd(bool farNow) const;
    // The bar's length scale: squashed while the content lies past an end.
    float barLengthScale() const;

private:
    float along(engine::Vec2 v) const { return type_ == Horizontal ? v.x : v.y; }
    float viewLength() const { return type_ == Horizontal ? view_.width : view_.height; }
    float contentLength() const { return type_ == Horizontal ? content_.width : content_.height; }
    // The offset along the axis that a distance from the start means.
    float offsetFor(float distance) const { return type_ == Horizontal ? -distance : distance; }
    void moveAlong(float amount);

    int type_ = 0;
    engine::Size view_, content_;
    engine::Vec2 offset_;
    bool dragging_ = false;
    float speed_ = 0;
    int direction_ = 1;
    float overshoot_ = 0;
};
