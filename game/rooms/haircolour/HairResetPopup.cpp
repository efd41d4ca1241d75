#include "game/rooms/haircolour/HairResetPopup.h"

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

}  // namespace

HairResetPopup::HairResetPopup(engine::Node* room, std::function<void()> onReset)
    : room_(room), onReset_(std::move(onReset)) {}

void HairResetPopup::addText(const char* key, Vec2 at, float wrapWidth) {
    // The text is copied at once: the lookup keeps it only until its next call.
    const std::string text = NimbMultiLanguageString(key);
    // The two texts stand 70 units apart, room for one line each: a text that would
    // wrap (a long language, a wide font) is made smaller, 2 at a time, instead of running
    // into the other, and one too long even at the smallest size is cut short.
    engine::TextStyle style;
    style.fontName = kFont;
    style.fontSize = kFontSize;
    style.boxWidth = wrapWidth;
    const engine::FittedText fitted = engine::TextRenderer::fitLines(style, text, 1, kSmallestFontSize, 2);
    auto front = engine::Label::create(fitted.text, kFont, fitted.fontSize, engine::Size(wrapWidth, 0));
    auto shadow = engine::Label::create(fitted.text, kFont, fitted.fontSize, engine::Size(wrapWidth, 0));
    shadow->setTextColor({0, 0, 225, 255});
    shadow->setPosition(at - Vec2(0, 3));
    popup_->addChild(shadow, 0);
    front->setTextColor({112, 102, 244, 255});
    front->setPosition(at);
    popup_->addChild(front, 1);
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
    const Vec2 centre(size.width / 2, size.height / 2);
    addText("are you sure", centre + Vec2(0, 50), size.width - 90);
    addText("want to reset?", centre - Vec2(0, 20), size.width - 20);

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
}

void HairResetPopup::openReSetPopup() {
    open_ = true;
    dimmer_->stopAllActions();
    dimmer_->setOpacity(0);
    dimmer_->setScaleX(POSX() * 1.2f);
    dimmer_->setScaleY(POSY() * 1.6f);
    dimmer_->runAction(engine::FadeTo::create(0.5f, 255));
    popup_->stopAllActions();
    popup_->runAction(act::seq({act::wait(0.3f), act::scaleTo(0.2f, POSY())}));
}

void HairResetPopup::closeReSetPopup() {
    open_ = false;
    engine::MenuItemImage* dimmer = dimmer_.get();
    dimmer_->stopAllActions();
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
