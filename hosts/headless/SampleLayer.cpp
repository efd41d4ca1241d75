/*
 * Gives scripted runs a screen with one button to drive. Touches, back keys and button presses are
 * logged, and the counters they raise can be read back through the header's getters. The
 * constructor builds a menu holding the button, and drawing paints plain rectangles from that
 * button's current box and selected state.
 */
#include "hosts/headless/SampleLayer.h"

#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/draw/Renderer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"

namespace headless {

engine::RefPtr<engine::Scene> SampleLayer::scene() {
    auto s = engine::Scene::create();
    s->addChild(create());
    return s;
}

engine::RefPtr<SampleLayer> SampleLayer::create() { return engine::RefPtr<SampleLayer>(new SampleLayer()); }

SampleLayer::SampleLayer() {
    setTouchEnabled(true);
    setKeypadEnabled(true);
    auto item = engine::MenuItem::create([this](engine::MenuItem*) {
        ++presses_;
        engine::log(engine::LogLevel::Info, "headless", "sample: button");
        engine::AudioEngine::shared().playEffect("click.wav");
    });
    item->setContentSize({240, 100});
    item->setPosition(384, 150);
    // A plain pointer that owns nothing: it is good only while the menu added below keeps the
    // item, so don't remove that menu while drawing or getters still use it.
    button_ = item.get();
    auto menu = engine::Menu::create({item});
    // The button's box is measured in the menu's space but painted in the layer's; with the menu
    // moved by 20, the painted button would sit 20 away from the item.
    menu->setPosition(0, 0);
    addChild(menu);
}

void SampleLayer::note(const char* phase, const std::vector<engine::Touch*>& touches) {
    for (const engine::Touch* t : touches)
        engine::logf(engine::LogLevel::Debug, "headless", "sample: touch %s %d at %.0f,%.0f", phase, t->id, static_cast<double>(t->location.x),
                     static_cast<double>(t->location.y));
}

void SampleLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    // Counts fingers, not calls: one set of two touches adds 2.
    began_ += static_cast<int>(touches.size());
    note("began", touches);
}

void SampleLayer::onTouchesMoved(const std::vector<engine::Touch*>& touches) { note("moved", touches); }

void SampleLayer::onTouchesEnded(const std::vector<engine::Touch*>& touches) { note("ended", touches); }

void SampleLayer::onTouchesCancelled(const std::vector<engine::Touch*>& touches) { note("cancelled", touches); }

void SampleLayer::keyBackClicked() {
    ++backs_;
    engine::log(engine::LogLevel::Info, "headless", "sample: back");
}

engine::Picture SampleLayer::picture() {
    // The whole layer, and what the button looks like within it.
    const engine::Size s = contentSize();
    engine::Picture p;
    p.bounds = engine::Rect(0, 0, s.width, s.height);
    p.source = button_->boundingBox();
    // Carries the same pressed state that picks the button's colour in draw().
    p.mode = button_->isSelected() ? 1 : 0;
    return p;
}

void SampleLayer::draw(engine::Renderer& renderer, const engine::Affine& transform) {
    const engine::Size s = contentSize();
    // The background is opaque, so it must go first or it would cover the button.
    renderer.fillRect(engine::Rect(0, 0, s.width, s.height), transform, kBackground, engine::BlendFunc::normal());
    // The button is drawn here in layer space: the menu sits at the layer's origin.
    renderer.fillRect(button_->boundingBox(), transform, button_->isSelected() ? kButtonPressed : kButton,
                      engine::BlendFunc::normal());
}

}  // namespace headless
