/*
 * Keeps a button's state in two flags and shows the matching image child. Changes to a flag or an
 * image end in showImageForState(), which leaves at most one image visible. Colour and opacity are
 * copied to the images when they are added and again whenever the item's own values change.
 */
#include "engine/scene/MenuItem.h"

#include <cmath>

namespace engine {

RefPtr<MenuItem> MenuItem::create(Callback callback) {
    RefPtr<MenuItem> item(new MenuItem());
    item->setCallback(std::move(callback));
    return item;
}

MenuItem::MenuItem() { setAnchorPoint({0.5f, 0.5f}); }

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> keep(this);  // the callback may remove the item
    Callback cb = callback_;      // ... or replace its own callback
    cb(this);
}

void MenuItem::selected() {
    selected_ = true;
    showImageForState();
}

void MenuItem::unselected() {
    selected_ = false;
    showImageForState();
}

void MenuItem::setEnabled(bool on) {
    enabled_ = on;
    // Dropping the selection means that enabling the item again shows the normal image, not the
    // selected one.
    if (!on) selected_ = false;
    showImageForState();
}

void MenuItem::replaceImage(RefPtr<Node>& slot, RefPtr<Node> image) {
    if (slot) removeChild(slot.get(), true);
    slot = std::move(image);
    if (!slot) return;
    // The image may still hang under another node, so it is detached before being added here.
    if (slot->parent()) slot->removeFromParent(false);
    // Puts the image's lower-left corner on the item's origin, so the picture lines up with the
    // rectangle used for hit tests.
    slot->setAnchorPoint({0, 0});
    slot->setPosition(0, 0);
    slot->setColor(color());
    slot->setOpacity(opacity());
    addChild(slot);
}

void MenuItem::setNormalImage(RefPtr<Node> image) {
    replaceImage(normal_, std::move(image));
    // Passing null keeps the previous content size, and with it the touch area.
    if (normal_) setContentSize(normal_->contentSize());
    showImageForState();
}

void MenuItem::setSelectedImage(RefPtr<Node> image) {
    replaceImage(selectedImage_, std::move(image));
    showImageForState();
}

void MenuItem::setDisabledImage(RefPtr<Node> image) {
    replaceImage(disabled_, std::move(image));
    showImageForState();
}

void MenuItem::showImageForState() {
    // The normal image is the fallback for a state without its own picture. If it is missing too,
    // `shown` is null and the loop hides whatever images exist.
    Node* shown = normal_.get();
    if (!enabled_ && disabled_) shown = disabled_.get();
    else if (enabled_ && selected_ && selectedImage_) shown = selectedImage_.get();
    for (Node* img : {normal_.get(), selectedImage_.get(), disabled_.get()})
        if (img) img->setVisible(img == shown);
}

void MenuItem::setColor(Color3B c) {
    Node::setColor(c);
    for (Node* img : {normal_.get(), selectedImage_.get(), disabled_.get()})
        if (img) img->setColor(c);
}

void MenuItem::setOpacity(uint8_t o) {
    Node::setOpacity(o);
    for (Node* img : {normal_.get(), selectedImage_.get(), disabled_.get()})
        if (img) img->setOpacity(o);
}

bool MenuItem::containsWorldPoint(Vec2 world) const {
    const Affine toWorld = nodeToWorldTransform();
    // A collapsed item (any zero scale on the way up) covers no point.
    if (!(std::abs(toWorld.determinant()) > 1e-12f)) return false;
    // Testing in the item's own space makes the hit area follow scale and rotation: a 100 x 40
    // item at scale 2 is hit across 200 x 80 world units.
    const Vec2 local = toWorld.inverted().apply(world);
    const Size s = contentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(local);
}

}  // namespace engine
