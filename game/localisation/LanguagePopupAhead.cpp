#include "game/localisation/LanguagePopupAhead.h"

#include "engine/assets/FontLibrary.h"
#include "game/shell/GameState.h"

void LanguagePopupAhead::startOn(engine::Node& screen) {
    screen.schedule([this](float) { step(); }, 0, engine::Node::kRepeatForever, kStartDelay, "LanguagePopupAhead");
}

void LanguagePopupAhead::step() {
    if (isMultiLanguagePopupOpen || !fontsHere_) return;
    // Where the pack holds fonts back until a language needs them (the browser's CJK
    // fonts), the list's names would look for them on every visit: it is made on the tap.
    if (!next_ && !engine::FontLibrary::instance().hasEveryFallback()) {
        fontsHere_ = false;
        return;
    }
    if (!next_) next_ = LanguageSelection::createAhead();
    else next_->addCellsAhead(kCellsPerFrame);
}

engine::RefPtr<LanguageSelection> LanguagePopupAhead::take() {
    engine::RefPtr<LanguageSelection> popup = next_ ? std::move(next_) : LanguageSelection::createAhead();
    next_ = nullptr;
    popup->open();
    return popup;
}
