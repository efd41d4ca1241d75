// MenuItemImage: a menu item drawn with its images — sprites made from image files for
// the normal, selected and disabled states (an empty name means none for that state,
// so the normal picture shows instead).
// Lifetime: a menu item; its sprites are its children.
#pragma once
#include <string>

#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace engine {

class MenuItemImage : public MenuItem {
public:
    // An item showing `normal`, `selected` while the finger is on it, `disabled` when off.
    static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, Callback callback);
    // The same without a disabled picture.
    static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& selected, Callback callback);

    // Replaces one state's picture by an image file ("" removes it; not for normal).
    void setNormalFile(const std::string& file);
    void setSelectedFile(const std::string& file);
    void setDisabledFile(const std::string& file);

    // The normal picture's sprite.
    Sprite* normalSprite() const { return static_cast<Sprite*>(normalImage()); }

protected:
    MenuItemImage() = default;
};

}  // namespace engine
