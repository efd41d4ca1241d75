// SalonScreen: the layer every screen and room of the salon is, holding the timer
// targets they all share under the names the game schedules them by: touches back on,
// and the squeeze fitting at the start and every frame (each with the screen's form);
// and the two steps every screen's init takes, the fitting and its report.
// Lifetime: a layer like any other; the screen that derives from it owns the rest.
#pragma once
#include "engine/scene/Layer.h"
#include "game/shell/ScreenFit.h"

class SalonScreen : public engine::Layer {
public:
    // Touches on again (after a lock).
    void TouchEnable() { setTouchEnabled(true); }
    // Fits the layer to the host's squeeze at once (the screen's start).
    void ScaleMyView_Init();
    // Eases the layer towards the host's squeeze (every frame).
    void ScaleMyView(float dt);

protected:
    explicit SalonScreen(FitForm form = FitForm::Standard) : form_(form) {}

    // Fits the layer at once and from then on every frame (the ScaleMyView timer).
    void startFitting();
    // Reports the screen's view; the host's promotion pop-up stays down over it.
    void reportScreen(const char* screenName);

private:
    FitForm form_;
};
