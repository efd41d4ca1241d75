/*
 * Puts the girl together on the character layer from the look variables of the game state, and
 * moves her eyeballs. Item numbers pass through itemOf, which turns a bad one into 0, while
 * painted parts ask paintedLayer for a capture and fall back to a stock picture. A part with
 * nothing chosen still gets its sprite, either hidden or with a default picture, so the accessors
 * have something to return once building is done. buildFace has to run before lookAt or lookAhead,
 * as they move the eyes it creates.
 */
#include "game/rooms/dressup/DressupGirl.h"


#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "game/rooms/dressup/DressupTables.h"
#include "game/shell/GameState.h"
#include "game/shell/MakeUpCaptures.h"
#include "game/shell/ScreenFit.h"

using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;
using dressup::inRange;
using dressup::numbered;

namespace {

// An item number of the look that names a picture; a number outside its family is a
// fault of the game state, shown as nothing chosen.
int itemOf(const char* name, int value, int last) {
    // Zero passes without a log line because it is the normal "nothing chosen". With last = 10, a
    // value of 11 is logged and becomes 0.
    if (value == 0 || inRange(value, last)) return value;
    engine::logf(engine::LogLevel::Warning, "dress-up", "dress-up room: %s %d is not an item; showing none", name, value);
    return 0;
}

}  // namespace

DressupGirl::DressupGirl(engine::Node* characterLayer) : layer_(characterLayer) {}

RefPtr<Sprite> DressupGirl::add(const std::string& file, Vec2 at, int z) {
    RefPtr<Sprite> s = Sprite::create(file);
    s->setPosition(design(at));
    layer_->addChild(s, z);
    return s;
}

RefPtr<engine::Texture> DressupGirl::paintedLayer(bool isSet, const char* fileName) {
    // The flag is tested before the file, so a capture left in the folder is ignored when the game
    // state says the layer is not painted.
    if (!isSet) return nullptr;
    engine::logf(engine::LogLevel::Debug, "dress-up", "%s", engine::FileUtils::instance().writablePath(fileName).c_str());
    return loadMakeUpCapture(fileName);
}

void DressupGirl::buildFace() {
    body_ = add("dressup_body.png", {372, 475}, 5);
    // Eye parts (1 and 2) and eyeballs (4) have a lower z than the body (5), so they show only
    // where the body picture lets them through.
    eyePart1_ = add(numbered("dressup_EyePart%d.png", 1), {386, 855}, 1);
    eyePart2_ = add(numbered("dressup_EyePart%d.png", 2), {386, 855}, 2);
    eyePart2_->setVisible(false);

    const int lens = itemOf("eyeBallNo", eyeBallNo, dressup::kLensCount);
    const std::string eye = lens ? numbered("dressup_Lence%d.png", lens) : std::string("dressup_EyeBall.png");
    leftEye_ = add(eye, kLeftEyeHome, 4);
    rightEye_ = add(eye, kRightEyeHome, 4);

    // Captures are the make-up room's face area at its own size; this girl is smaller.
    if (auto brows = paintedLayer(isEyeBrowSet, kBrowCapture)) {
        brows_ = Sprite::createWithTexture(brows);
        brows_->setPosition(design({385, 875}));
        layer_->addChild(brows_, 6);
    } else {
        brows_ = add("Dressup_DefaultEyeBrow.png", {385, 872}, 6);
    }
    // Outside the branches because the capture and the stock eyebrows both need the same
    // reduction.
    brows_->setScale(0.3f);

    if (auto blush = paintedLayer(isBlushSet, kBlushCapture)) {
        blush_ = Sprite::createWithTexture(blush);
        blush_->setPosition(design({383, 807}));
        blush_->setScaleX(0.29f);
        blush_->setScaleY(0.3f);
        layer_->addChild(blush_, 5);
    } else {
        // Unlike eyebrows and lips, an unpainted blush is hidden, so a bare face shows none. The
        // eye shadow below works the same way.
        blush_ = add("Dressup_Blush.png", {382, 806}, 5);
        blush_->setScale(0.3f);
        blush_->setVisible(false);
    }
    // Applies to both branches: the position now marks the middle of the bottom edge, so the blush
    // reaches upwards from there.
    blush_->setAnchorPoint({0.5f, 0.0f});

    if (auto shadow = paintedLayer(isEyeShadowSet, kShadowCapture)) {
        shadow_ = Sprite::createWithTexture(shadow);
        shadow_->setPosition(design({384, 859}));
        shadow_->setScaleX(0.29f);
        shadow_->setScaleY(0.3f);
        layer_->addChild(shadow_, 5);
    } else {
        shadow_ = add("Dressup_EyeShadow.png", {388, 864}, 5);
        shadow_->setScale(0.3f);
        shadow_->setVisible(false);
    }

    if (auto lips = paintedLayer(isLipsticSet, kLipsCapture)) {
        lips_ = Sprite::createWithTexture(lips);
        lips_->setPosition(design({384, 812}));
        layer_->addChild(lips_, 5);
    } else {
        lips_ = add("DressupDefaultLip.png", {384, 812}, 5);
    }
    lips_->setScale(0.3f);

    const int liner = itemOf("eyeLinerNo", eyeLinerNo, dressup::kLinerCount);
    // Picture 1 only fills the sprite when no liner is chosen; the next line hides it. Crown and
    // necklace use the same pattern.
    liner_ = add(numbered("Dressup_EyeLiner%d.png", liner ? liner : 1), {384, 857}, 5);
    liner_->setVisible(liner != 0);

    int lash = itemOf("eyeLashNo", eyeLashNo, dressup::kLashTypes);
    int colour = eyeLashColorNo;
    if (!inRange(colour, dressup::kLashColours)) {
        engine::logf(engine::LogLevel::Warning, "dress-up", "dress-up room: eyeLashColorNo %d is not a colour; using 1", colour);
        colour = 1;
    }
    // Without a lash type the colour is overridden too: type 0 with colour 3 gives
    // EyeLashC1_1.png, while type 4 with colour 2 gives EyeLashC4_2.png.
    if (lash == 0) lash = colour = 1;
    lashes_ = add(numbered("EyeLashC%d_%d.png", lash, colour), {385, 860}, 6);
}

void DressupGirl::buildCrownAndNecklace() {
    const int crown = itemOf("crownNo", crownNo, dressup::kCrownCount);
    crown_ = add(numbered("dressup_Crown%d.png", crown ? crown : 1), {388, 930}, 8);
    crown_->setVisible(crown != 0);
    const int necklace = itemOf("NecklashNo", NecklashNo, dressup::kNecklaceCount);
    necklace_ = add(numbered("dressup_Neckles%d.png", necklace ? necklace : 1), {390, 742}, 6);
    necklace_->setVisible(necklace != 0);
}

void DressupGirl::lookAt(Vec2 roomPoint) {
    const Vec2 left = design(kLeftEyeHome), right = design(kRightEyeHome);
    // The shift is measured from the eye's home, not from where it is now, so repeated moves do
    // not add up. A finger 500 units to the right of the home moves the eye 2 units.
    leftEye_->setPosition(left + (roomPoint - left) * kEyeFollow);
    rightEye_->setPosition(right + (roomPoint - right) * kEyeFollow);
}

void DressupGirl::lookAhead() {
    leftEye_->setPosition(design(kLeftEyeHome));
    rightEye_->setPosition(design(kRightEyeHome));
}
