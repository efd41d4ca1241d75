/*
 * Turns touches and frame ticks into the position of one content node and keeps the cells stacked
 * inside it. ScrollPhysics holds the offset and speed: onTouchesMoved() feeds it finger movement,
 * update() steps it while no finger drags, and both copy its offset to content_. Changes to the
 * cells go through reArrange(), which measures the content length that bounds the scrolling. One
 * touch at a time is followed by its id, from began to ended or cancelled.
 */
#include "game/localisation/VEScrollView.h"

#include <cmath>

#include "engine/action/FadeTo.h"
#include "engine/base/Log.h"
#include "engine/draw/Renderer.h"
#include "game/shell/GameState.h"
#include "game/shell/SceneMaker.h"
#include "game/shell/ScreenFit.h"

namespace {
// Marks the fade so that a new touch can find and stop it.
constexpr int kBarFadeTag = 77;
constexpr float kBarFadeSeconds = 1.0f;
constexpr float kBarInset = 6;
constexpr float kSqueezedBottomRaise = 60;
}  // namespace

engine::RefPtr<VEScrollView> VEScrollView::create() { return createLayer<VEScrollView>(); }

bool VEScrollView::init() {
    content_ = engine::Node::create();
    addChild(content_);
    setContentSize({0, 0});
    scheduleUpdate();
    setTouchEnabled(true);
    enabled_ = true;
    return true;
}

void VEScrollView::setScrollType(int type) {
    physics_.setType(type);
    if (!physics_.validType()) engine::log(engine::LogLevel::Warning, "language", "wrong scroll type");
}

void VEScrollView::setViewSize(engine::Size size) {
    physics_.setViewSize(size);
    setContentSize(size);
    engine::Vec2 offset = content_->position();
    offset.y = 0;
    content_->setPosition(offset);
    // The physics must hold the same offset as the node, or the next update() would move the
    // content back to the old one.
    physics_.setOffset(offset);
}

void VEScrollView::addCell(engine::RefPtr<engine::Node> cell) {
    if (!cell) return;
    content_->addChild(std::move(cell));
    // Each call places every cell again, so adding 55 cells one by one makes 55 * 56 / 2 = 1540
    // placements.
    reArrange();
}

void VEScrollView::removeCell(engine::Node* cell) {
    // A node that belongs to another parent is left alone.
    if (!cell || cell->parent() != content_.get()) return;
    content_->removeChild(cell, true);
    reArrange();
}

void VEScrollView::removeAllCells() {
    content_->removeAllChildren(true);
    reArrange();
}

const std::vector<engine::RefPtr<engine::Node>>& VEScrollView::getAllCells() const { return content_->children(); }

engine::Vec2 VEScrollView::getContentOffset() const { return content_->position(); }

void VEScrollView::setContentOffset(engine::Vec2 offset) {
    content_->setPosition(offset);
    physics_.setOffset(offset);
    reArrange();
}

void VEScrollView::setScrollEnabled(bool on) {
    // update() checks this flag too, so switching off freezes a fling where it is; its speed is
    // kept and it goes on when switched on again.
    enabled_ = on;
    setTouchEnabled(on);
    reArrange();
}

void VEScrollView::reArrange() {
    if (!physics_.validType()) return;
    const engine::Size view = physics_.viewSize();
    // Until the screen size is known, 768 x 1024 stands in, which makes both factors 1.
    const engine::Size window = My_ScreenSize.width > 0 ? My_ScreenSize : engine::Size(768, 1024);
    const bool wide = window.width > window.height;
    // Cells are designed for 1024 x 768 or 768 x 1024, by orientation. In a 1536 x 2048 window
    // both factors are 2, so a cell 100 high takes up 200.
    const float fx = window.width / (wide ? 1024.0f : 768.0f);
    const float fy = window.height / (wide ? 768.0f : 1024.0f);
    const bool horizontal = physics_.type() == ScrollPhysics::Horizontal;
    // The origin is the centre of the view, so stacking starts at the left or top edge. In a view
    // 600 high, cells 100 high get their centres at 250, 150, 50 and so on down.
    float cursor = horizontal ? -view.width / 2 : view.height / 2;
    // Rebuilt from the cells each time, so a cell that left by any path is forgotten.
    std::unordered_map<const engine::Node*, std::pair<engine::Size, engine::Size>> logged;
    for (const engine::RefPtr<engine::Node>& cell : content_->children()) {
        const engine::Size raw = cell->contentSize();
        const engine::Size size(raw.width * fx, raw.height * fy);
        const std::pair<engine::Size, engine::Size> sizes(raw, size);
        const auto known = loggedSizes_.find(cell.get());
        if (known == loggedSizes_.end() || known->second != sizes) {
            engine::logf(engine::LogLevel::Debug, "language", "node width %f node height %f", static_cast<double>(raw.width), static_cast<double>(raw.height));
            engine::logf(engine::LogLevel::Debug, "language", "node width %f node height %f", static_cast<double>(size.width), static_cast<double>(size.height));
        }
        logged.emplace(cell.get(), sizes);
        cell->setAnchorPoint({0.5f, 0.5f});
        // Only the coordinate along the scroll axis is set; the other stays as the cell's owner
        // left it.
        if (horizontal) {
            cell->setPosition(cursor + size.width / 2, cell->position().y);
            cursor += size.width;
        } else {
            cell->setPosition(cell->position().x, cursor - size.height / 2);
            cursor -= size.height;
        }
    }
    loggedSizes_ = std::move(logged);
    // Taking the start edge off the cursor leaves the stacked length. With a view 600 high and 55
    // cells of 100, the cursor ends at 300 - 5500 = -5200, and -5200 - 300 gives 5500. An empty
    // list measures 0.
    if (horizontal)
        physics_.setContentSize({std::fabs(std::trunc(cursor + view.width / 2)), view.height});
    else
        physics_.setContentSize({view.width, std::fabs(std::trunc(cursor - view.height / 2))});
}

bool VEScrollView::inTouchRect(engine::Vec2 world) const {
    const engine::Size view = physics_.viewSize();
    engine::Rect rect(-view.width / 2, -view.height / 2, view.width, view.height);
    // A squeezed screen leaves its bottom strip to the host's banner.
    const engine::Node* screen = parent() ? parent()->parent() : nullptr;
    // Looks two levels up, past the layer that holds the list, to the screen that layer was added
    // to.
    if (screen && screen->scaleY() != 1.0f) {
        const float raise = kSqueezedBottomRaise * POSY();
        // Raising the origin and cutting the height by the same amount keeps the top edge in
        // place.
        rect.origin.y += raise;
        rect.size.height -= raise;
    }
    return rect.containsPoint(convertToNodeSpace(world));
}

const engine::Touch* VEScrollView::findTracked(const std::vector<engine::Touch*>& touches) const {
    for (const engine::Touch* t : touches)
        if (t && t->id == trackedTouch_) return t;
    return nullptr;
}

void VEScrollView::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    // trackedTouch_ is -1 while no finger is followed, so a second finger is ignored until the
    // first one lifts or is cancelled.
    if (!enabled_ || !physics_.validType() || trackedTouch_ >= 0 || touches.empty() || !touches[0]) return;
    const engine::Touch* t = touches[0];
    if (!inTouchRect(t->location)) return;
    trackedTouch_ = t->id;
    physics_.touchBegan();
    makeOrRefreshBar();
}

void VEScrollView::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    const engine::Touch* t = findTracked(touches);
    if (!t || !physics_.dragging()) return;
    // Both points are converted before subtracting, so the movement is in the list's own units
    // whatever scale its parents have.
    physics_.touchMoved(convertToNodeSpace(t->location) - convertToNodeSpace(t->previousLocation));
    content_->setPosition(physics_.offset());
}

void VEScrollView::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    const engine::Touch* t = findTracked(touches);
    if (!t) return;
    // Released before the early return below, since a stale id would block later touches in
    // onTouchesBegan().
    trackedTouch_ = -1;
    if (!physics_.dragging()) return;
    if (bar_) {
        bar_->stopActionByTag(kBarFadeTag);
        engine::RefPtr<engine::FadeOut> fade = engine::FadeOut::create(kBarFadeSeconds);
        fade->setTag(kBarFadeTag);
        bar_->runAction(fade);
    }
    physics_.touchEnded();
    // This is the straight distance from start to end, not the path: a drag that comes back to
    // within 10 points of its start still counts as a tap.
    const float travel = convertToNodeSpace(t->location).distance(convertToNodeSpace(t->startLocation));
    if (travel < kTapTravel) reportTap(t->location);
}

void VEScrollView::onTouchesCancelled(const std::vector<engine::Touch*>& touches) {
    const engine::Touch* t = findTracked(touches);
    if (!t) return;
    // The drag ends as on a lift, but no tap is reported, so an interrupted touch picks no cell.
    trackedTouch_ = -1;
    physics_.touchEnded();
}

void VEScrollView::reportTap(engine::Vec2 world) {
    // Cell bounding boxes are in the content node's coordinates, so converting through that node
    // takes the scroll offset into account.
    const engine::Vec2 p = content_->convertToNodeSpace(world);
    for (const engine::RefPtr<engine::Node>& cell : content_->children()) {
        if (!cell->boundingBox().containsPoint(p)) continue;
        engine::logf(engine::LogLevel::Debug, "language", "click node %d %p", cell->tag(), static_cast<void*>(cell.get()));
        if (tap_) {
            // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is the point
            const engine::RefPtr<engine::Node> keep = cell;  // the callback may rebuild the list
            tap_(keep.get());
        }
        // Leaving at once is needed as well as stopping at the first hit: the callback may have
        // changed the vector this loop walks.
        return;
    }
}

void VEScrollView::makeOrRefreshBar() {
    // Measured anew on each touch, because cells may have come or gone since the last one.
    barShape_ = physics_.makeBar();
    if (!barShape_.shown) {
        if (bar_) bar_->setVisible(false);
        return;
    }
    const engine::Size view = physics_.viewSize();
    const bool horizontal = physics_.type() == ScrollPhysics::Horizontal;
    if (!bar_) {
        bar_ = engine::NineSlice::create(horizontal ? "scrollbar_horizontal.png" : "scrollbar_vertical.png",
                                         engine::Rect(5, 5, 1, 1));
        barAtFarEnd_ = false;
        // Only the coordinate across the axis lasts; followWithBar() rewrites the one along it
        // while the bar shows.
        if (horizontal) {
            bar_->setAnchorPoint({0, 0.5f});
            bar_->setPosition(-view.width / 2, -view.height / 2 + kBarInset);
        } else {
            bar_->setAnchorPoint({0.5f, 1});
            bar_->setPosition(view.width / 2 - kBarInset, view.height);
        }
        addChild(bar_, 2);
    }
    const engine::Texture* tex = bar_->texture();
    const float thickness = tex ? static_cast<float>(horizontal ? tex->height() : tex->width()) : 6.0f;
    bar_->setContentSize(horizontal ? engine::Size(barShape_.length, thickness)
                                    : engine::Size(thickness, barShape_.length));
    bar_->setVisible(true);
    // A fade still running from the last release would go on dimming the bar under the new touch.
    bar_->stopActionByTag(kBarFadeTag);
    bar_->setOpacity(255);
}

void VEScrollView::followWithBar() {
    if (!bar_ || !bar_->isVisible() || !barShape_.shown) return;
    const bool horizontal = physics_.type() == ScrollPhysics::Horizontal;
    const bool far = physics_.barAtFarEnd(barAtFarEnd_);
    // The anchor moves to the end the content is nearing, so the squash shrinks the bar towards
    // that end. barPosition() gets the same flag, as its result depends on where the anchor is.
    if (far != barAtFarEnd_) {
        barAtFarEnd_ = far;
        if (horizontal) bar_->setAnchorPoint(far ? engine::Vec2(1, 0.5f) : engine::Vec2(0, 0.5f));
        else bar_->setAnchorPoint(far ? engine::Vec2(0.5f, 0) : engine::Vec2(0.5f, 1));
    }
    const float along = physics_.barPosition(barShape_, barAtFarEnd_);
    const engine::Vec2 p = bar_->position();
    if (horizontal) {
        bar_->setPosition(along, p.y);
        bar_->setScaleX(physics_.barLengthScale());
    } else {
        bar_->setPosition(p.x, along);
        bar_->setScaleY(physics_.barLengthScale());
    }
}

void VEScrollView::update(float) {
    if (!enabled_) return;
    // During a drag the finger alone moves the content; stepping here would pull it back into
    // range against the finger.
    if (!physics_.dragging()) {
        physics_.step();
        content_->setPosition(physics_.offset());
    }
    // Runs during a drag too, so the bar keeps up with the finger.
    followWithBar();
}

bool VEScrollView::clipRect(const engine::Affine& toTarget, engine::Rect& out) const {
    const engine::Size view = physics_.viewSize();
    // This is the rectangle reArrange() stacks from, so at offset 0 the first cell starts right at
    // the clipped edge.
    out = toTarget.applyRect(engine::Rect(-view.width / 2, -view.height / 2, view.width, view.height));
    return true;
}
