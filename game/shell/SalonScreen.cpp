/*
 * Ties a screen's fitting form to the shared squeeze functions and sends its view report.
 */
#include "game/shell/SalonScreen.h"

#include "game/bridge/demoClass.h"
#include "game/reporting/GoogleAnalytics.h"
#include "game/shell/SceneSqueeze.h"

void SalonScreen::ScaleMyView_Init() { fitSceneAtOnce(this, form_); }

void SalonScreen::ScaleMyView(float) { fitSceneAnimated(this, form_); }

void SalonScreen::startFitting() {
    // Fitting first clears the latch, so the timer animates only a request that arrives later.
    ScaleMyView_Init();
    schedule([this](float dt) { ScaleMyView(dt); }, 0, engine::Node::kRepeatForever, 0, "ScaleMyView");
}

void SalonScreen::reportScreen(const char* screenName) {
    GoogleAnalytics::report(*this, screenName);
    demoClass::NIMBPromotion_ShowHomeScreenPopup(false);
}
