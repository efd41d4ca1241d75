// LanguageSelection: the popup with a scrolling list of the 55 languages (flag, code,
// name). A tap on a language stores the choice and, 0.3 s later, restarts the title
// screen in it; the close button just dismisses the popup.
// A popup can be made ahead, its cells added a few a frame before anyone asks for it
// (see LanguagePopupAhead), so the tap that opens it only has to show it.
// Lifetime: a layer added by the title screen or the hub (z 500) and removed by
// itself; the handle MultiLanguage / MultiLanguageLevel is cleared when it goes.
#pragma once
#include "engine/assets/PropertyList.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/localisation/VEScrollView.h"

class LanguageSelection : public engine::Layer {
public:
    static constexpr int kBackgroundTag = 1000;
    static constexpr int kCloseTag = 1001;
    static constexpr int kFirstCellTag = 10000;

    // A popup, whole and open.
    static engine::RefPtr<LanguageSelection> create();
    bool init();
    ~LanguageSelection() override;

    // A popup that is not open yet, with its background, close button and empty list.
    static engine::RefPtr<LanguageSelection> createAhead();
    // Adds up to `count` more cells, their labels drawn now; true once every language has one.
    bool addCellsAhead(int count);
    // Opens a popup made ahead: any cells still missing are added now.
    void open();

    // The list's tap call-back: picks the cell's language (once per popup).
    void scrollTouchHandler(engine::Node* cell);
    // 0.3 s after a pick: the title screen again, in the new language.
    void MainScreenDelay();

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    VEScrollView* list() const { return list_.get(); }
    engine::Sprite* closeButton() const { return close_.get(); }
    // True from a pick on: the restart in the new language is then under way.
    bool languageChosen() const { return chosen_; }

private:
    template <class L> friend engine::RefPtr<L> createLayer();
    LanguageSelection() = default;

    // The popup's parts, without opening it.
    void build();
    // The cell of language i.
    engine::RefPtr<engine::Sprite> makeCell(int i);

    engine::RefPtr<engine::Sprite> background_, close_;
    engine::RefPtr<VEScrollView> list_;
    engine::Vec2 lastTouch_;
    engine::PlistValue table_;  // LanguageName.plist, while cells are still to be made
    int cellsMade_ = 0;
    bool chosen_ = false;
};
