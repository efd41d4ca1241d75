// SpaWashTools: the spa's washing and mask tools: soap, the three showers, the four
// towels, the cream applier and the spray bottle (they paint a mask by erasing the dirt
// snapshot), the steamer, and the drops the water leaves for the towels. It keeps what
// they work on (foam, drops, dust, the two masks, the soap and cream picks, the tools in
// hand, the water, steam and bubble emitters), the four wash chains' stages and the
// once-flags of their care steps.
// Lifetime: owned by the room. The room builds the parts into `parts()`; every sprite
// and emitter is a child of the room, its body layer or its panel layer and goes with
// it. Its timers and actions run on the room layer and on its own parts. It shares the
// hand, the rubbing clip, the snapshot and the slices with the room and the detail
// tools (SpaShared) and sees the rest of the room only through its hooks; the room
// sets both, and both outlive it.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/RenderCanvas.h"
#include "engine/scene/Sprite.h"
#include "game/rooms/spa/SpaShared.h"
#include "game/rooms/spa/SpaTables.h"

class SpaWashTools {
public:
    static constexpr const char* kCreamMask = "spa_mask_1.png";
    static constexpr const char* kSprayMask = "Spa_SprayBottle-Mask.png";
    // The masks' size in the content pack, for when neither picture can be read.
    static constexpr engine::Size kMaskSize{420, 460};
    static constexpr engine::Vec2 kParked{10000, 10000};

    // The sprites and emitters the washing tools work on, built by the room.
    struct Parts {
        // On the face (the body layer).
        std::array<engine::RefPtr<engine::Sprite>, 11> drops;
        std::array<engine::RefPtr<engine::Sprite>, 25> foam;
        engine::RefPtr<engine::Sprite> soapDust, maskDust, creamMask, sprayMask, showerProbe;
        // On the panel.
        engine::RefPtr<engine::Sprite> soapPick, creamPick;
        // In hand, and the room's emitters.
        engine::RefPtr<engine::Sprite> soapHand, showerHand, towelHand, creamHand, sprayHand, steamerHand, eraser;
        engine::RefPtr<engine::ParticleEmitter> showerSpray, steam, bubbles;
    };

    // What the washing tools ask of their room.
    struct Hooks {
        // Body part n (1-based) and panel icon i.
        std::function<engine::Sprite*(int n)> body;
        std::function<engine::Sprite*(int i)> icon;
        std::function<void()> hideSettings;
        std::function<void()> stopEyeBlink;
        std::function<void(uint8_t opacity)> setTowelIcons;
        // Puts the tool in hand back (touchEndAction).
        std::function<void()> putBack;
        std::function<void(const std::string& file)> voiceClip;
        // A care step done; the celebration over the face after `delay`.
        std::function<void()> count;
        std::function<void(float delay)> celebrate;
        // The dirt snapshot the masks erase: drawn afresh, cleared.
        std::function<void()> drawSnapshot, clearSnapshot;
    };

    // `room` is the room layer (the timers' owner).
    SpaWashTools(engine::Node* room, SpaShared& shared, Hooks hooks);

    Parts& parts() { return parts_; }
    const Parts& parts() const { return parts_; }

    // --- soap ---
    void startSoap();
    void moveSoap();
    // --- showers ---
    void startShower();
    void moveShower();
    void setShower();
    // --- towels ---
    void startTowel();
    void moveTowel();
    // --- masks ---
    void startCream();
    void startSpray();
    void moveMask(bool cream);
    // --- steamer ---
    void startSteamer();
    void moveSteamer();
    void steamComplete();
    // --- drops ---
    void setDropAnimation();
    void stopDrops();

    // The face area the mask steps work on (wash, steam, powder), in the body layer: the
    // cream mask's box, or a stand-in of the same place and size when its picture is broken.
    engine::Rect maskArea() const;
    // Both masks back under the face at full opacity.
    void resetMasks();
    // The snapshot was drawn afresh: no mask painted on it yet.
    void maskUnpainted() { maskPainted_ = false; }
    // The snapshot was cleared: no check point of the mask is covered.
    void clearCheckPoints() { checkTouched_.fill(false); }
    // Something new went on the eyes: the washed mask counts as not washed.
    void maskUnwashed() { maskWashed_ = false; }
    // Both slices lie on the eyes: the cucumber chain moves on.
    void advanceCucumber() { ++cucumberStage_; }

    // Put-back steps, in the room's order.
    void stopShowerSound();
    void fadeSpray(int tool);
    void parkHands();
    void stopWater();
    void returnSoap(int tool);
    void restoreCreamPick();
    // Page-turn steps: half-done soaping is lost; the masks go back; the steam disarms.
    void dropSoaping();
    void dropMasks();
    void disarmSteam();

    int soapStage() const { return soapStage_; }
    int creamStage() const { return creamStage_; }
    int cucumberStage() const { return cucumberStage_; }
    int steamStage() const { return steamStage_; }
    bool maskPainted() const { return maskPainted_; }
    bool maskWashed() const { return maskWashed_; }
    bool checkPointTouched(int i) const { return checkTouched_[size_t(i)]; }
    bool isSteamArmed() const { return steamArmed_; }

private:
    static void park(engine::Node* node) { node->setPosition(kParked); }

    engine::Node* room_;
    SpaShared& shared_;
    Hooks hooks_;
    Parts parts_;

    int soapStage_ = 0, creamStage_ = 0, cucumberStage_ = 0, steamStage_ = 0;
    bool maskPainted_ = false, maskWashed_ = false;
    std::array<bool, spa::kCheckPoints.size()> checkTouched_{};
    bool steamArmed_ = false;
    unsigned showerEffectId_ = 0;

    // Once-flags.
    bool soaped_ = false, rinsed_ = false, dried0_ = false, creamCounted_ = false, creamWashCounted_ = false,
         maskDustCleared_ = false, dried1_ = false, slicesWashed_ = false, slicesWashedPraise_ = false,
         dried2_ = false, sprayDone_ = false, steamPraised_ = false, steamCounted_ = false, dried6_ = false;
};
