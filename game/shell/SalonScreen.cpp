#include "game/shell/SalonScreen.h"

#include "game/shell/SceneSqueeze.h"

void SalonScreen::ScaleMyView_Init() { fitSceneAtOnce(this, form_); }

void SalonScreen::ScaleMyView(float) { fitSceneAnimated(this, form_); }
