// Menu: holds MenuItems and turns touches into item callbacks. A menu claims a touch
// that begins on one of its enabled, visible items (the menu, and every node above it,
// visible and running too) and keeps it from every layer; the item fires when the touch
// ends on it. One touch at a time per menu. Like a layer it is placed by its lower-left
// corner and is design-size; it starts at the centre of the design area, so items
// aligned around its origin sit around the screen's centre.
// Lifetime: a node; the director holds a menu while it tracks a touch.
#pragma once
#include <vector>

#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Touch.h"

namespace engine {

class Menu : public Node {
public:
    // Makes an empty menu.
    static RefPtr<Menu> create();
    // Makes a menu holding the items (null ones are skipped).
    static RefPtr<Menu> create(const std::vector<RefPtr<MenuItem>>& items);

    // A disabled menu claims no touch.
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    // Puts the items in a row centred on the menu's origin, each taking its scaled
    // width plus `padding`.
    void alignItemsHorizontallyWithPadding(float padding);
    // Puts the items in a column (first on top) centred on the menu's origin.
    void alignItemsVerticallyWithPadding(float padding);
    // The usual padding of 5.
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    static constexpr float kDefaultPadding = 5;

    // The topmost enabled, visible item under a world point, or null.
    MenuItem* itemAt(Vec2 world) const;

    // --- touch tracking (the director calls these) ---
    // True when the menu claims the touch (it began on one of its items).
    bool touchBegan(const Touch& touch);
    // The claimed touch moved: the item under it becomes the selected one.
    void touchMoved(const Touch& touch);
    // The claimed touch ended: fires the item it ended on.
    void touchEnded(const Touch& touch);
    // The claimed touch was cancelled: nothing fires.
    void touchCancelled(const Touch& touch);
    // True while the menu follows a touch.
    bool isTracking() const { return tracking_; }

    // Leaving the stage drops a followed touch.
    void onExit() override;

protected:
    Menu();

private:
    // True when the menu itself may take touches now.
    bool accepting() const;
    void select(MenuItem* item);

    bool enabled_ = true;
    bool tracking_ = false;
    RefPtr<MenuItem> selected_;
};

}  // namespace engine
