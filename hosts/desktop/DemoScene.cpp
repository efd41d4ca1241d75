/*
 * Builds a one-layer scene that exercises the engine: sprites, a frame animation, a stretched
 * panel, a label, particles and sound. createDemoScene makes the layer, and build() fills it
 * before the scene takes it. From then on touches drive it: a press sets off a burst and a drag
 * moves the hand picture.
 */
#include "hosts/desktop/DemoScene.h"

#include "engine/action/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/run/Director.h"
#include "engine/scene/Animate.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/Sprite.h"

namespace desktop {
namespace {

using namespace engine;

class DemoLayer : public Layer {
public:
    static RefPtr<DemoLayer> create() {
        RefPtr<DemoLayer> l(new DemoLayer());
        l->build();
        return l;
    }

    void onTouchesBegan(const std::vector<Touch*>& touches) override {
        if (touches.empty()) return;
        // Only the first touch of the batch counts; its location is converted because the burst is
        // placed as a child, in the layer's own coordinates.
        burst(convertToNodeSpace(touches.front()->location));
    }

    void onTouchesMoved(const std::vector<Touch*>& touches) override {
        if (!touches.empty() && hand_) hand_->setPosition(convertToNodeSpace(touches.front()->location));
    }

    void keyBackClicked() override { log(engine::LogLevel::Info, "desktop", "demo: back key"); }

private:
    void build() {
        const Size design = Director::kDesignSize;
        setTouchEnabled(true);
        setKeypadEnabled(true);

        RefPtr<Sprite> bg = Sprite::create("LS_bg.png");
        bg->setPosition(design.width / 2, design.height / 2);
        // Guards the divisions against a picture without a size. A 384 x 512 picture would be
        // scaled by 2 both ways to fill the 768 x 1024 design area.
        if (bg->contentSize().width > 0 && bg->contentSize().height > 0) {
            bg->setScaleX(design.width / bg->contentSize().width);
            bg->setScaleY(design.height / bg->contentSize().height);
        }
        addChild(bg, -10);

        RefPtr<Sprite> building = Sprite::create("LS_building.png");
        // Anchored at the middle of its lower edge, the building keeps its foot at y = 0 when the
        // vertical scale of 0.9 shortens it.
        building->setAnchorPoint({0.5f, 0});
        building->setPosition(design.width / 2, 0);
        building->setScaleY(0.9f);
        addChild(building, 0);

        // A blinking girl in the hair-salon window.
        RefPtr<Sprite> girl = Sprite::create("LS_hairSalon_1.png");
        girl->setPosition(250, 420);
        addChild(girl, 2);
        // The open-eyed picture takes three of the four frames, so the eyes are shut for one frame
        // in each round.
        girl->runAction(Animate::create(
            Animation::create({"LS_hairSalon_1.png", "LS_CloseEyes1.png", "LS_hairSalon_1.png", "LS_hairSalon_1.png"},
                              0.7f, 1000000)));

        // A panel stretched from a small picture.
        RefPtr<NineSlice> panel = NineSlice::create("Complete_PopupBg.png");
        panel->setContentSize(Size(520, 150));
        panel->setPosition(design.width / 2, 900);
        addChild(panel, 5);
        RefPtr<Label> title = Label::create("Tressaly", "Arial Rounded MT Bold", 80, Size(500, 130),
                                            TextAlign::Center, TextVerticalAlign::Center);
        title->setColor({253, 150, 1});
        title->enableShadow({4, -4}, 150, 1);
        // Sharing the panel's position centres the 500 x 130 text box in the 520 x 150 panel,
        // leaving 10 units on each side; the panel must be placed first.
        title->setPosition(panel->position());
        addChild(title, 6);

        hand_ = Sprite::create("Plumwick Hand.png");
        hand_->setPosition(600, 200);
        addChild(hand_, 20);

        RefPtr<ParticleEmitter> shower = ParticleEmitter::create("PhaseCompleteParticle.plist");
        shower->setPosition(design.width / 2, design.height / 2);
        addChild(shower, 9990);

        AudioEngine::shared().playBackgroundMusic("Level Screen.mp3", true);
    }

    void burst(Vec2 at) {
        RefPtr<ParticleEmitter> e = ParticleEmitter::create("eventPartical1.plist");
        e->setPosition(at);
        // Each press adds another emitter, and without this the finished ones would pile up as
        // children.
        e->setAutoRemoveOnFinish(true);
        // Above the shower at 9990 and the hand at 20, so a burst is not hidden by them.
        addChild(e, 10000);
        AudioEngine::shared().playEffect("particleSound.mp3");
    }

    RefPtr<Sprite> hand_;
};

}  // namespace

RefPtr<Scene> createDemoScene() {
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(DemoLayer::create());
    return scene;
}

}  // namespace desktop
