// VEScrollView: a small clipped list layer. Cells are stacked along one axis inside a
// content node; a finger drags the content, a release flings it on with falling speed,
// a pull past either end springs back, a scroll bar shows while touched, and a tap on
// a cell is reported to the owner. The view rectangle is centred on the layer's
// position; only what lies inside it is drawn.
// Lifetime: a layer owning its content node, its cells and its scroll bar; the tap
// callback must stay callable while the view lives (its owner holds the view).
#pragma once
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NineSlice.h"
#include "game/localisation/ScrollPhysics.h"

class VEScrollView : public engine::Layer {
public:
    using TapCallback = std::function<void(engine::Node* cell)>;
    // A touch that ends this close to where it began is a tap.
    static constexpr float kTapTravel = 10;

    // A view with no type (set one), zero sizes, an empty content node, touch on.
    static engine::RefPtr<VEScrollView> create();
    bool init();

    // 1 horizontal, 2 vertical; anything else is logged and the view does nothing.
    void setScrollType(int type);
    int scrollType() const { return physics_.type(); }
    // Who hears about tapped cells (empty: nobody).
    void setTapCallback(TapCallback callback) { tap_ = std::move(callback); }

    // Sets the visible window, makes it the layer's size, content back to y 0.
    void setViewSize(engine::Size size);
    engine::Size viewSize() const { return physics_.viewSize(); }
    engine::Size contentSize() const { return physics_.contentSize(); }

    // Adds a cell at the end and lays the list out again.
    void addCell(engine::RefPtr<engine::Node> cell);
    // Removes a cell (ending its actions and timers) and lays out again.
    void removeCell(engine::Node* cell);
    // Removes every cell.
    void removeAllCells();
    // The cells, in list order.
    const std::vector<engine::RefPtr<engine::Node>>& getAllCells() const;
    engine::Node* contentNode() const { return content_.get(); }

    engine::Vec2 getContentOffset() const;
    // Moves the content and lays out again.
    void setContentOffset(engine::Vec2 offset);
    // Switches touch (and the per-frame motion) and lays out again.
    void setScrollEnabled(bool on);
    bool isScrollEnabled() const { return enabled_; }

    // The scroll bar (null until the first touch).
    engine::NineSlice* scrollBar() const { return bar_.get(); }
    const ScrollPhysics& physics() const { return physics_; }

    // Stacks the cells and measures the content. Each cell's size before and after
    // fitting the window is logged when the cell is first laid out and whenever it
    // changes, not at every relayout (a list of n cells added one by one would log n^2).
    void reArrange();

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches) override;
    void update(float dt) override;
    bool clipRect(const engine::Affine& toTarget, engine::Rect& out) const override;

private:
    template <class L> friend engine::RefPtr<L> createLayer();
    VEScrollView() = default;

    // True when a world point lies in the touch rectangle.
    bool inTouchRect(engine::Vec2 world) const;
    void makeOrRefreshBar();
    void followWithBar();
    void reportTap(engine::Vec2 world);
    const engine::Touch* findTracked(const std::vector<engine::Touch*>& touches) const;

    ScrollPhysics physics_;
    engine::RefPtr<engine::Node> content_;
    engine::RefPtr<engine::NineSlice> bar_;
    ScrollPhysics::Bar barShape_;
    bool barAtFarEnd_ = false;
    bool enabled_ = true;
    int trackedTouch_ = -1;
    TapCallback tap_;
    // The (design, window) sizes last logged for each cell, so a relayout that changes
    // nothing about a cell says nothing about it.
    std::unordered_map<const engine::Node*, std::pair<engine::Size, engine::Size>> loggedSizes_;
};
