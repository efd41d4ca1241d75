/*
 * Puts a face together from separate sprites and changes its expression by swapping textures or
 * running short frame animations on them. build() comes first, since the expressions work on its
 * sprites. A mood swaps brows and lips and leaves a delayed return on the room node, while blinks
 * and the blowing loops run on the sprites themselves. Stopping the sprites' actions therefore
 * does not stop a pending return to normal.
 */
#include "game/rooms/hairsalon/HairFace.h"

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/base/Random.h"
#include "engine/scene/Animate.h"
#include "engine/scene/Animation.h"
#include "game/shell/ScreenFit.h"

namespace {

constexpr const char* kBrowsNormal = "Hairalon_EyeBrow_normal.png";
constexpr const char* kLipsNormal = "Hairsalon_Lips_Normal.png";
constexpr const char* kEyeL = "hairsalon_eyeani_L1.png";
constexpr const char* kEyeR = "hairsalon_eyeani_R1.png";

// Takes design coordinates and fits each axis by its own factor, but scales the picture by one
// factor, so the part keeps its proportions.
engine::RefPtr<engine::Sprite> part(engine::Node* room, const char* file, float x, float y, int z) {
    auto s = engine::Sprite::create(file);
    s->setPosition(x * POSX(), y * POSY());
    s->setScale(POSM());
    room->addChild(s, z);
    return s;
}

engine::RefPtr<engine::Action> loopFrames(const char* a, const char* b, float delay) {
    return engine::RepeatForever::create(engine::Animate::create(engine::Animation::create({a, b}, delay)));
}

}  // namespace

HairFace::HairFace(engine::Node* room) : room_(room) {}

void HairFace::build() {
    // The whites and eyeballs get lower z values than the body picture, and the eyelids a higher
    // one.
    white_ = part(room_, "HairalonEyeBrowEyeWhitePart.png", 386, 543, 3);
    ball_ = part(room_, "Hairsalon_EyeBall.png", 386, 542, 4);
    body_ = part(room_, "Hairsalon_Body.png", 395, 416, 5);
    brows_ = part(room_, kBrowsNormal, 385, 610, 5);
    lips_ = part(room_, kLipsNormal, 389, 398, 5);
    eyeL_ = part(room_, kEyeL, 292, 547, 6);
    eyeR_ = part(room_, kEyeR, 482, 544, 6);
}

void HairFace::Random_Animation() {
    // The remainder is 0 to 9, so each mood comes up about once in ten calls and the blink takes
    // the other seven: 21 gives 1, angry, and 27 gives 7, a blink.
    switch (engine::random32() % 10u) {
        case 0: Happy_Animation(); break;
        case 1: Angry_Animation(); break;
        case 2: Sad_Animation(); break;
        default: EyeAnimation(); break;
    }
}

void HairFace::mood(const char* brows, const char* lips) {
    brows_->setTexture(brows);
    lips_->setTexture(lips);
    // A newer mood replaces the pending return to normal of an older one. Only that
    // one action goes: the room's squeeze animation runs on the same layer.
    room_->stopActionByTag(kMoodActionTag);
    auto back = engine::Sequence::create(
        {engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { Normal_Animation(); })});
    // This tag is how the next mood finds the action and stops it, which restarts the full second.
    back->setTag(kMoodActionTag);
    room_->runAction(back);
}

void HairFace::Happy_Animation() { mood("Hairalon_EyeBrow_happy.png", "Hairsalon_Lips_happy.png"); }
void HairFace::Angry_Animation() { mood("Hairalon_EyeBrow_angry.png", "Hairsalon_Lips_angry.png"); }
void HairFace::Sad_Animation() { mood("Hairalon_EyeBrow_sad.png", "Hairsalon_Lips_sad.png"); }

void HairFace::Normal_Animation() {
    brows_->setTexture(kBrowsNormal);
    lips_->setTexture(kLipsNormal);
}

void HairFace::EyeAnimation() {
    // The second frame is the normal lid picture, so the blink ends on the picture it should rest
    // on.
    eyeL_->runAction(engine::Animate::create(engine::Animation::create({"hairsalon_eyeani_L2.png", kEyeL}, 0.15f)));
    eyeR_->runAction(engine::Animate::create(engine::Animation::create({"hairsalon_eyeani_R2.png", kEyeR}, 0.15f)));
}

void HairFace::startBlowing() {
    // A blink still running would keep setting textures on the same eyes as the loops, so old
    // actions go first.
    for (engine::Sprite* s : {eyeL_.get(), eyeR_.get(), lips_.get(), brows_.get()}) s->stopAllActions();
    eyeL_->runAction(loopFrames("hairsalon_eyeani_L3.png", "hairsalon_eyeani_L4.png", 0.05f));
    eyeR_->runAction(loopFrames("hairsalon_eyeani_R3.png", "hairsalon_eyeani_R4.png", 0.05f));
    lips_->runAction(loopFrames("Hairsalon_Lips_blow1.png", "Hairsalon_Lips_blow1.png", 0.05f));
    brows_->runAction(loopFrames("Hairalon_EyeBrow_blow1.png", "Hairalon_EyeBrow_blow2.png", 0.05f));
}

void HairFace::stopBlowing() {
    // The loops never end by themselves. They must stop before the textures are set, or their next
    // frame would replace the normal pictures.
    for (engine::Sprite* s : {eyeL_.get(), eyeR_.get(), lips_.get(), brows_.get()}) s->stopAllActions();
    eyeL_->setTexture(kEyeL);
    eyeR_->setTexture(kEyeR);
    lips_->setTexture(kLipsNormal);
    brows_->setTexture(kBrowsNormal);
}
