// SampleLayer: the small stand-in screen the headless runner drives until the game is
// plugged in. It logs every touch set and back key, holds one button (a menu item at
// the bottom centre that plays "click.wav"), and draws a plain background and the
// button so shots show something.
// Lifetime: a layer in the sample scene; counters live with it.
#pragma once
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"

namespace headless {

class SampleLayer : public engine::Layer {
public:
    static constexpr engine::Color4B kBackground{250, 214, 226, 255};
    static constexpr engine::Color4B kButton{120, 40, 160, 255};
    static constexpr engine::Color4B kButtonPressed{60, 20, 80, 255};

    // The layer inside a new scene.
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<SampleLayer> create();

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches) override;
    void keyBackClicked() override;
    void draw(engine::Renderer& renderer, const engine::Affine& transform) override;
    engine::Picture picture() override;

    int buttonPresses() const { return presses_; }
    int touchesBegan() const { return began_; }
    int backKeys() const { return backs_; }
    engine::MenuItem* button() const { return button_; }

protected:
    SampleLayer();

private:
    void note(const char* phase, const std::vector<engine::Touch*>& touches);

    engine::MenuItem* button_ = nullptr;
    int presses_ = 0, began_ = 0, backs_ = 0;
};

}  // namespace headless
