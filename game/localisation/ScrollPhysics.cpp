/*
 * Turns finger movements and frame ticks into a list offset along one axis. touchBegan() and
 * touchMoved() drive the offset while a finger is down; touchEnded() hands the last movement to
 * step(), which does nothing during a drag. The bar methods read the same offset and change
 * nothing.
 */
#include "game/localisation/ScrollPhysics.h"

#include <algorithm>
#include <cmath>

void ScrollPhysics::touchBegan() {
    if (!validType()) return;
    speed_ = 0;
    overshoot_ = 0;
    dragging_ = true;
}

void ScrollPhysics::touchMoved(engine::Vec2 delta) {
    if (!validType() || !dragging_) return;
    const float beyond = distanceBeyondEnd();
    if (beyond > 0) overshoot_ = beyond;  // kept until the next touch, even back in range
    // Past half a view the pull would turn against the finger; it stops there instead.
    float damping = 1;
    // With a 400-point view, a pull of 100 past the end halves the movement (1 - 200 / 400) and
    // one of 200 stops it.
    if (overshoot_ > 0 && viewLength() > 0)
        damping = std::max(0.0f, 1 - 2 * overshoot_ / viewLength());
    speed_ = along(delta);
    moveAlong(damping * speed_);
}

void ScrollPhysics::touchEnded() {
    if (!validType() || !dragging_) return;
    if (speed_ != 0) {
        // During a drag speed_ is signed; from here on it is a magnitude with direction_ as its
        // sign, so step() can count it down to 0.
        direction_ = speed_ > 0 ? 1 : -1;
        speed_ = std::fabs(speed_);
    }
    dragging_ = false;
}

float ScrollPhysics::maxScroll() const { return std::max(0.0f, contentLength() - viewLength()); }

float ScrollPhysics::scrolled() const {
    return type_ == Horizontal ? -offset_.x : offset_.y;
}

float ScrollPhysics::distanceBeyondEnd() const {
    const float d = scrolled();
    if (d < 0) return -d;
    if (d > maxScroll()) return d - maxScroll();
    return 0;
}

void ScrollPhysics::moveAlong(float amount) {
    if (type_ == Horizontal) offset_.x += amount;
    else offset_.y += amount;
}

void ScrollPhysics::step() {
    if (!validType() || dragging_) return;
    const float d = scrolled();
    const bool before = d < 0, after = d > maxScroll();
    if (before || after) {
        const float target = offsetFor(before ? 0.0f : maxScroll());
        const float remaining = target - along(offset_);
        // A fifth of the gap per frame (50, 40, 32) would never quite close it, so the last 0.1 is
        // taken in one move.
        if (std::fabs(remaining) < 0.1f) moveAlong(remaining);
        else moveAlong(remaining * 0.2f);
        speed_ = 0;
    }
    if (speed_ != 0) {
        // Speed drops before the move, so a release at 10 travels 9 + 8 + ... + 1 = 45 points if
        // no end is reached.
        speed_ = std::max(0.0f, speed_ - 1);
        moveAlong(direction_ * speed_);
    }
}

ScrollPhysics::Bar ScrollPhysics::makeBar() const {
    Bar bar;
    const float view = viewLength(), content = contentLength();
    if (!validType() || content <= 0) return bar;
    bar.ratio = view / content;
    if (bar.ratio >= 1) return bar;
    const float proportional = view * bar.ratio;
    bar.length = proportional;
    if (bar.length < kMinBarLength) {
        bar.length = kMinBarLength;
        // A lengthened bar has less room to move, so its ratio drops too: view 400 and content
        // 8000 give a length of 20, raised to 30, and a ratio of 0.05 - 10 / 8000 = 0.04875.
        bar.ratio -= (kMinBarLength - proportional) / content;
    }
    bar.shown = true;
    return bar;
}

float ScrollPhysics::barPosition(const Bar& bar, bool farAnchor) const {
    // Clamped so that the bar rests at its end during a pull, which barLengthScale() shows
    // instead.
    const float d = std::clamp(scrolled(), 0.0f, maxScroll());
    if (type_ == Horizontal) {
        const float x = -view_.width / 2 + d * bar.ratio;  // offset x is -d
        return farAnchor ? x + bar.length : x;
    }
    const float y = view_.height / 2 - d * bar.ratio;
    return farAnchor ? y - bar.length : y;
}

bool ScrollPhysics::barAtFarEnd(bool farNow) const {
    const float half = maxScroll() / 2;
    const float d = std::clamp(scrolled(), 0.0f, maxScroll());
    // Both comparisons are strict, so at exactly half the bar keeps the anchor it has.
    if (!farNow && d > half) return true;
    if (farNow && d < half) return false;
    return farNow;
}

float ScrollPhysics::barLengthScale() const {
    const float view = viewLength();
    const float beyond = distanceBeyondEnd();
    return beyond > 0 && view > 0 ? std::max(0.0f, 1 - beyond / view) : 1;
}
