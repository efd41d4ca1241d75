// SplashScreen: the first scene, a full-screen picture shown for half a second before
// the title screen takes over. It has no touch or back-key handling.
// Lifetime: a layer in its own scene, destroyed when the title screen replaces it.
#pragma once
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class SplashScreen : public engine::Layer {
public:
    static constexpr float kShowSeconds = 0.5f;

    // A scene holding a new splash.
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<SplashScreen> create();
    bool init();

    // Hands over to the title screen, at once.
    void MainScreenCall();

private:
    template <class L> friend engine::RefPtr<L> createLayer();
    SplashScreen() = default;
};
