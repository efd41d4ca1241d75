#include "game/rooms/haircolour/HairResetPopup.h"

#include <algorithm>
#include <string>

#include "engine/action/FadeTo.h"
#include "engine/assets/TextRenderer.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "game/localisation/LocalisedStrings.h"
#include "game/shell/ActionHelpers.h"
#include "game/shell/AudioPolicy.h"
#include "game/shell/ScreenFit.h"

using engine::Vec2;

namespace {

constexpr int kDimZ = 500;
constexpr int kPopupZ = 501;
constexpr const char* kFont = "Arial Rounded MT Bold";
constexpr float kFontSize = 70;
constexpr float kSmallestFontSize = 30;
constexpr float kMargin = 6;  // between the texts and the buttons or the popup's top

}  // namespace

HairResetPopup::HairResetPopup(engine::Node* room, std::function<void()> onReset)
    : room_(room), onReset_(std::move(onReset)) {}

void HairResetPopup::addText(const std::string& text, float fontSize, Vec2 at, float wrapWidth) {
    auto front = engine::Label::create(text, kFont, fontSize, engine::Size(wrapWidth, 0));
    auto shadow = engine::Label::create(text, kFont, fontSize, engine::Size(wrapWidth, 0));
    shadow->setTextColor({0, 0, 225, 255});
    shadow->setPosition(at - Vec2(0, 3));
    popup_->addChild(shadow, 0);
    front->setTextColor({112, 102, 244, 255});
    front->setPosition(at);
    popup_->addChild(front, 1);
}

void HairResetPopup::addQuestion(engine::Size size, float buttonsTop) {
    // Copied at once: the lookup keeps its text only until its next call.
    const std::string texts[2] = {NimbMultiLanguageString("are you sure"), NimbMultiLanguageString("want to reset?")};
    const float wraps[2] = {size.width - 90, size.width - 20};
    // The first text takes one line, the second up to two (a long language wraps rather
    // than being cut); both come down in size together until the pair fits between the
    // buttons and the top edge. A text too long even at the smallest size is cut.
    const int maxLines[2] = {1, 2};
    const float low = buttonsTop + kMargin, high = size.height - kMargin;
    engine::FittedText fitted[2];
    float heights[2] = {0, 0};
    for (float cap = kFontSize; cap >= kSmallestFontSize; cap -= 2) {
        for (int k = 0; k < 2; ++k) {
            engine::TextStyle style;
            style.fontName = kFont;
            style.fontSize = cap;
            style.boxWidth = wraps[k];
            fitted[k] = engine::TextRenderer::fitLines(style, texts[k], maxLines[k], kSmallestFontSize, 2);
            style.fontSize = fitted[k].fontSize;
            heights[k] = engine::TextRenderer::layout(style, fitted[k].text).height;
        }
        if (heights[0] + heights[1] <= high - low) break;
    }
    // Stacked, the first above the second, around the height between the places the two
    // lines have in the popup's picture, and moved to stay clear of the buttons and the top.
    const float total = heights[0] + heights[1];
    const float middle = size.height / 2 + 15;
    const float bottom = std::max(low, std::min(middle - total / 2, high - total));
    addText(fitted[0].text, fitted[0].fontSize, {size.width / 2, bottom + heights[1] + heights[0] / 2}, wraps[0]);
    addText(fitted[1].text, fitted[1].fontSize, {size.width / 2, bottom + heights[1] / 2}, wraps[1]);
}

void HairResetPopup::createReSetPopup() {
    dimmer_ = engine::MenuItemImage::create("Complete_PopupBg.png", "Complete_PopupBg.png", engine::MenuItem::Callback());
    dimmer_->setScale(0);
    dimMenu_ = engine::Menu::create({dimmer_});
    room_->addChild(dimMenu_, kDimZ);

    popup_ = engine::Sprite::create("HD_Reset_PopUp.png");
    popup_->setPosition(384 * POSX(), 512 * POSY());
    popup_->setScale(0);
    room_->addChild(popup_, kPopupZ);
    const engine::Size size = popup_->contentSize();

    done_ = engine::MenuItemImage::create("Setting_done-button.png", "Setting_done-button.png",
                                          [this](engine::MenuItem* i) { reSetMenuAction(i); });
    done_->setTag(kDone);
    close_ = engine::MenuItemImage::create("Setting_close.png", "Setting_close.png",
                                           [this](engine::MenuItem* i) { reSetMenuAction(i); });
    close_->setTag(kClose);
    buttons_ = engine::Menu::create({done_, close_});
    buttons_->alignItemsHorizontallyWithPadding(50);
    buttons_->setPosition(size.width / 2, 50);
    popup_->addChild(buttons_, 2);
    addQuestion(size, 50 + std::max(done_->contentSize().height, close_->contentSize().height) / 2);
}

void HairResetPopup::openReSetPopup() {
    open_ = true;
    // A closing still under way ends by scaling the dimmer to 0, which would undo the opening, so
    // it is stopped first.
    dimmer_->stopAllActions();
    dimmer_->setOpacity(0);
    dimmer_->setScaleX(POSX() * 1.2f);
    dimmer_->setScaleY(POSY() * 1.6f);
    dimmer_->runAction(engine::FadeTo::create(0.5f, 255));
    popup_->stopAllActions();
    // The wait and the growth take 0.3 + 0.2 = 0.5 s, so the popup reaches full size just as the
    // dimmer finishes fading in.
    popup_->runAction(act::seq({act::wait(0.3f), act::scaleTo(0.2f, POSY())}));
}

void HairResetPopup::closeReSetPopup() {
    open_ = false;
    engine::MenuItemImage* dimmer = dimmer_.get();
    dimmer_->stopAllActions();
    // The dimmer shrinks only after its fade; shrinking it first would make the darkening vanish
    // at once.
    dimmer_->runAction(act::seq({engine::FadeTo::create(0.5f, 0), act::call([dimmer] { dimmer->setScale(0); })}));
    popup_->stopAllActions();
    popup_->runAction(act::scaleTo(0.2f, 0));
}

void HairResetPopup::reSetMenuAction(engine::MenuItem* item) {
    if (popup_->numberOfRunningActions() > 0) return;
    engine::logf(engine::LogLevel::Debug, "hair colour", "Tag : %d", item->tag());
    playButtonClick();
    if (item->tag() == kDone && onReset_) onReset_();
    closeReSetPopup();
}
