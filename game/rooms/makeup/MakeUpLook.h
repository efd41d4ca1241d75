// MakeUpLook: what the player puts on in the make-up room besides paint — eye lenses,
// eye liner, eyelashes, a hair style, a crown, earrings and a necklace. A choice flies
// from where it was picked onto the girl, shows up there with a small burst, is written
// to the game state and counts as a step of the room; choosing what is worn takes it
// off again. The worn items are restored from the game state when the room opens.
// Lifetime: owned by the room (MakeUpView); its sprites are children of the room's
// character layer and its timers run on the room layer, so both end with the scene.
#pragma once
#include <functional>

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/rooms/makeup/MakeUpTables.h"

class MakeUpToolBar;
class ParticleSetup;

class MakeUpLook {
public:
    static constexpr float kFlySeconds = 0.45f;
    static constexpr float kTapBlockSeconds = 0.6f;

    struct Hooks {
        std::function<void(makeup::Step)> stepDone;  // sets the step flag
        std::function<void()> levelComplete;
        std::function<ParticleSetup*()> particles;   // the room's celebration layer
        std::function<engine::Vec2()> lastTouch;     // the last touch point, room-layer space
    };

    // The bare parts it swaps: eyeballs (parts 2, 3), eye outline (6), lashes (7), hair (11).
    struct BareParts {
        engine::Sprite *leftEye = nullptr, *rightEye = nullptr, *outline = nullptr, *lashes = nullptr,
                       *hair = nullptr;
    };

    MakeUpLook(engine::Layer* room, engine::Node* character, Hooks hooks);

    // The two lens fly sprites (made with the face parts).
    void buildLensFlyers();
    // Lenses restored on the eyeballs.
    void restoreLens();
    // The worn and fly sprites of liner, hair, crown, earrings, necklace and lashes,
    // showing what the game state holds.
    void buildWornItems();

    // A thumbnail was tapped (tag 100 * category + n).
    void SidePanelMenuAction(engine::MenuItem* item, MakeUpToolBar& bar);
    // A lash colour button of page 3 / page 4 set eyeLashColorNo.
    void setEyeLashP1();
    void setEyeLashP2();

    // The 0.45 s setters that show a choice once its flight is over.
    void setEyeBallTexture();
    void setEyeLinerTexture();
    void setHairTexture();
    void setCrownTexture();
    void setEaringTexture();
    void setNecklashTexture();
    void setEyeLashTexture();

    void setBareParts(const BareParts& parts) { bare_ = parts; }
    // The selected lash type of page 3 (1..3) and page 4 (4..6).
    void setSelectedLashType(int page, int type);
    int selectedLashType(int page) const { return page == 3 ? lashTypeP1_ : lashTypeP2_; }
    int appliedLashType() const { return appliedType_; }
    int appliedLashColour() const { return appliedColour_; }

    engine::Sprite* liner() const { return liner_.get(); }
    engine::Sprite* hair() const { return hair_.get(); }
    engine::Sprite* crown() const { return crown_.get(); }
    engine::Sprite* earrings() const { return earrings_.get(); }
    engine::Sprite* necklace() const { return necklace_.get(); }
    engine::Sprite* lashes() const { return lashes_.get(); }
    // Fly sprite of a side category (1..6; lens has two: 0 left, 1 right) and of the lashes.
    engine::Sprite* flyer(int category, int which = 0) const;
    engine::Sprite* lashFlyer() const { return lashFly_.get(); }

private:
    void applyLash(int type);
    void takeOff(int category);
    void putOn(int category, int n);
    // Fades in, flies and grows to full size at the target, then fades out.
    static void flyAndGrow(engine::Sprite* fly, engine::Vec2 target);
    void burst(engine::Vec2 at, float delay);
    engine::RefPtr<engine::Sprite> worn(const std::string& image, engine::Vec2 at, int depth);
    engine::RefPtr<engine::Sprite> fly(const std::string& image);

    engine::Layer* room_;
    engine::Node* character_;
    Hooks hooks_;
    BareParts bare_;
    engine::RefPtr<engine::Sprite> liner_, hair_, crown_, earrings_, necklace_, lashes_;
    engine::RefPtr<engine::Sprite> lensFly_[2], linerFly_, hairFly_, crownFly_, earringFly_, necklaceFly_, lashFly_;
    int lashTypeP1_ = 1, lashTypeP2_ = 4;
    int appliedType_ = 0, appliedColour_ = 0;
};
