/*
 * Shows one picture and starts a one-shot timer on the layer; when it fires, MainScreenCall
 * replaces the scene. The timer's callback uses the layer itself, so the layer has to stay alive
 * until then.
 */
#include "game/screens/SplashScreen.h"

#include "engine/run/Director.h"
#include "engine/scene/Sprite.h"
#include "game/bridge/demoClass.h"
#include "game/screens/MainScreen.h"
#include "game/shell/GameState.h"
#include "game/shell/SceneMaker.h"
#include "game/shell/ScreenFit.h"

engine::RefPtr<engine::Scene> SplashScreen::scene() { return sceneWithLayer<SplashScreen>(); }

engine::RefPtr<SplashScreen> SplashScreen::create() { return createLayer<SplashScreen>(); }

bool SplashScreen::init() {
    isMainScreen = false;
    demoClass::NIMBPromotion_HideMoreButton();
    demoClass::NIMBPromotion_ShowHomeScreenPopup(false);

    engine::RefPtr<engine::Sprite> picture = engine::Sprite::create("Default~ipad 2.png");
    picture->setPosition(My_ScreenSize.width / 2, My_ScreenSize.height / 2);
    // The two axes scale separately, so the picture's proportions can change with the screen's.
    picture->setScaleX(POSX());
    picture->setScaleY(POSY());
    addChild(picture);

    scheduleOnce([this] { MainScreenCall(); }, kShowSeconds, "MainScreenCall");
    return true;
}

void SplashScreen::MainScreenCall() {
    engine::Director::instance().replaceScene(MainScreen::scene());
}
