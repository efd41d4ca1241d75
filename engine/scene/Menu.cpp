/*
 * Lays out menu items and follows one touch from its start to its end or cancellation.
 * touchBegan() claims the touch, and the later handlers do nothing unless one is being tracked.
 * Selection changes go through select(), which keeps the items' selected() and unselected() calls
 * paired.
 */
#include "engine/scene/Menu.h"

#include "engine/run/Director.h"

namespace engine {

RefPtr<Menu> Menu::create() { return RefPtr<Menu>(new Menu()); }

RefPtr<Menu> Menu::create(const std::vector<RefPtr<MenuItem>>& items) {
    RefPtr<Menu> menu(new Menu());
    for (const auto& item : items)
        if (item) menu->addChild(item);
    return menu;
}

Menu::Menu() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::kDesignSize);
    setPosition(Director::kDesignSize.width / 2, Director::kDesignSize.height / 2);
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    // Starting at -padding cancels the padding after the last item. Widths 40 and 60 with padding
    // 5 total 105, so x starts at -52.5 and the centres land at -32.5 and 22.5.
    float width = -padding;
    for (const auto& c : children()) width += c->contentSize().width * c->scaleX() + padding;
    float x = -width / 2;
    for (const auto& c : children()) {
        const float w = c->contentSize().width * c->scaleX();
        c->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    float height = -padding;
    for (const auto& c : children()) height += c->contentSize().height * c->scaleY() + padding;
    // Y points up, so the column starts at its top edge and works down.
    float y = height / 2;
    for (const auto& c : children()) {
        const float h = c->contentSize().height * c->scaleY();
        c->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

MenuItem* Menu::itemAt(Vec2 world) const {
    const auto& kids = children();
    // Walks from the last child to the first so that the topmost item wins; children that are not
    // menu items are skipped.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world)) return item;
    }
    return nullptr;
}

bool Menu::accepting() const {
    if (!enabled_ || !isVisible() || !isRunning()) return false;
    for (const Node* p = parent(); p; p = p->parent())
        if (!p->isVisible()) return false;
    return true;
}

void Menu::select(MenuItem* item) {
    // Moving within one item causes no repeated calls.
    if (selected_.get() == item) return;
    if (selected_) selected_->unselected();
    selected_ = item;
    if (selected_) selected_->selected();
}

bool Menu::touchBegan(const Touch& touch) {
    if (tracking_ || !accepting()) return false;
    MenuItem* item = itemAt(touch.location);
    if (!item) return false;
    tracking_ = true;
    select(item);
    return true;
}

void Menu::touchMoved(const Touch& touch) {
    if (!tracking_) return;
    // Off the items this selects null, but tracking goes on, so sliding onto another item selects
    // that one.
    select(itemAt(touch.location));
}

void Menu::touchEnded(const Touch& touch) {
    if (!tracking_) return;
    select(itemAt(touch.location));
    // Holds the item while the selection is cleared. activate() comes last because its callback
    // may change or remove the menu, and by then no touch state is left to update.
    RefPtr<MenuItem> fired = selected_;
    select(nullptr);
    tracking_ = false;
    if (fired) fired->activate();
}

void Menu::touchCancelled(const Touch&) {
    if (!tracking_) return;
    select(nullptr);
    tracking_ = false;
}

void Menu::onExit() {
    select(nullptr);
    tracking_ = false;
    Node::onExit();
}

}  // namespace engine
