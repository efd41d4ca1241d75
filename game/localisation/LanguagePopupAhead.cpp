#include "game/localisation/LanguagePopupAhead.h"

#include "game/shell/GameState.h"

void LanguagePopupAhead::step() {
    if (isMultiLanguagePopupOpen) return;
    if (!next_) next_ = LanguageSelection::createAhead();
    else next_->addCellsAhead(kCellsPerFrame);
}

engine::RefPtr<LanguageSelection> LanguagePopupAhead::take() {
    engine::RefPtr<LanguageSelection> popup = next_ ? std::move(next_) : LanguageSelection::createAhead();
    next_ = nullptr;
    popup->open();
    return popup;
}
