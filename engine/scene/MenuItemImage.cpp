#include "engine/scene/MenuItemImage.h"

namespace engine {
namespace {

RefPtr<Node> spriteOrNone(const std::string& file) {
    if (file.empty()) return nullptr;
    return Sprite::create(file);
}

}  // namespace

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                            const std::string& disabled, Callback callback) {
    RefPtr<MenuItemImage> item(new MenuItemImage());
    item->setCallback(std::move(callback));
    item->setNormalFile(normal);
    item->setSelectedFile(selected);
    item->setDisabledFile(disabled);
    return item;
}

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                            Callback callback) {
    return create(normal, selected, std::string(), std::move(callback));
}

// The normal picture is always a sprite (the placeholder when the file is missing), so
// normalSprite() never points at anything else.
void MenuItemImage::setNormalFile(const std::string& file) { setNormalImage(Sprite::create(file)); }
void MenuItemImage::setSelectedFile(const std::string& file) { setSelectedImage(spriteOrNone(file)); }
void MenuItemImage::setDisabledFile(const std::string& file) { setDisabledImage(spriteOrNone(file)); }

}  // namespace engine
