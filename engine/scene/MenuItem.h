// MenuItem: a button inside a Menu. It fires its callback when a touch that began on
// it ends on it; while the finger is over it the item is selected. It may show image
// nodes for its normal, selected and disabled states (children of the item, placed at
// its origin); it takes the normal image's content size, and its colour and opacity are
// passed to its images. The anchor is the centre.
// Lifetime: a node; the callback is held by the item and called on the main thread
// (it may remove the item or its menu: the item is kept alive for the call).
#pragma once
#include <functional>

#include "engine/scene/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;

    // Makes an item with a callback (may be empty) and no images.
    static RefPtr<MenuItem> create(Callback callback = {});

    // Replaces the callback.
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Fires the callback if the item is enabled.
    virtual void activate();
    // The finger came over the item.
    virtual void selected();
    // The finger left the item (or the touch ended).
    virtual void unselected();
    bool isSelected() const { return selected_; }
    // A disabled item is never hit and shows its disabled image.
    virtual void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }

    // The picture for the normal state; the item takes its content size.
    void setNormalImage(RefPtr<Node> image);
    // The picture while selected (the normal one shows when there is none).
    void setSelectedImage(RefPtr<Node> image);
    // The picture while disabled (the normal one shows when there is none).
    void setDisabledImage(RefPtr<Node> image);
    Node* normalImage() const { return normal_.get(); }
    Node* selectedImage() const { return selectedImage_.get(); }
    Node* disabledImage() const { return disabled_.get(); }

    // Tints the item's images too.
    void setColor(Color3B c) override;
    // Fades the item's images too.
    void setOpacity(uint8_t o) override;

    // True when a world point lies on the item (never under a zero scale).
    bool containsWorldPoint(Vec2 world) const;

protected:
    MenuItem();

private:
    // Shows the image that fits the state and hides the others.
    void showImageForState();
    void replaceImage(RefPtr<Node>& slot, RefPtr<Node> image);

    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
    RefPtr<Node> normal_, selectedImage_, disabled_;
};

}  // namespace engine
