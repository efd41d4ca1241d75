// HairResetPopup: the "are you sure / want to reset?" question of the hair-colour
// room. A dimming full-screen item takes every touch while it is open; the done
// button undoes all painting (through the hook) and both buttons close it.
// Lifetime: owned by the room; its menus and picture are children of the room layer
// given at construction. Closed, everything is scaled to 0 and takes no touch.
#pragma once
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class HairResetPopup {
public:
    enum Tag { kClose = 1000, kDone = 1001 };

    HairResetPopup(engine::Node* room, std::function<void()> onReset);

    // The dimming item, the popup with its texts and its two buttons, all closed.
    void createReSetPopup();
    void openReSetPopup();
    void closeReSetPopup();
    // The done or close button (ignored while the popup is still moving).
    void reSetMenuAction(engine::MenuItem* item);

    bool isOpen() const { return open_; }
    engine::Sprite* popup() const { return popup_.get(); }
    engine::MenuItemImage* dimmer() const { return dimmer_.get(); }
    engine::MenuItemImage* button(Tag tag) const { return tag == kDone ? done_.get() : close_.get(); }

private:
    // One text and its shadow 3 units below, centred at `at`, wrapped to `wrapWidth`.
    void addText(const std::string& text, float fontSize, engine::Vec2 at, float wrapWidth);
    // The two texts of the question, above the buttons (whose top is at `buttonsTop`).
    void addQuestion(engine::Size size, float buttonsTop);

    engine::Node* room_;
    std::function<void()> onReset_;
    engine::RefPtr<engine::Menu> dimMenu_, buttons_;
    engine::RefPtr<engine::MenuItemImage> dimmer_, done_, close_;
    engine::RefPtr<engine::Sprite> popup_;
    bool open_ = false;
};
