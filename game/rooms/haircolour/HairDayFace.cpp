/*
 * Builds the girl from nine sprites and keeps her look, blink and gaze going. Only the body hangs
 * on the room and is fitted to the screen; the other parts are its children and follow its scale.
 * build() has to come first: it fills the parts, records where the eyes rest, applies the look and
 * makes the driver node. After that the blink restarts itself through the driver, and the gaze
 * shifts the eyes from their recorded places.
 */
#include "game/rooms/haircolour/HairDayFace.h"

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/StillSprite.h"
#include "game/shell/ActionHelpers.h"
#include "game/shell/GameState.h"
#include "game/shell/MakeUpCaptures.h"
#include "game/shell/NumberedName.h"
#include "game/shell/ScreenFit.h"

using engine::Vec2;

namespace {

// The body's position is in design units and is fitted to the screen in build(); the others are in
// the body's own space. A z of -1 draws a child behind the body picture, so head and eyeballs lie
// under it and the features at 5 over it.
struct PartRow {
    int z;
    Vec2 position;
};

// Index 0 is the body on the room layer; 1..8 sit inside it.
const PartRow kParts[HairDayFace::kPartCount] = {
    {0, {384, 485.05f}},      {-1, {313.08f, 652.15f}}, {-1, {219.28f, 651.28f}},
    {-1, {401.91f, 651.28f}}, {5, {310.06f, 724.12f}},  {5, {312.11f, 654.31f}},
    {5, {313.08f, 509.5f}},   {5, {311.03f, 671.17f}},  {5, {312.11f, 646.31f}},
};

}  // namespace

HairDayFace::HairDayFace(engine::Node* room) : room_(room) {}

void HairDayFace::build() {
    for (int i = 0; i < kPartCount; ++i) {
        // The body and the head are big pictures that never move: they keep what they drew.
        const std::string file = numbered("HD_Character_%d.png", i);
        // The explicit RefPtr<Sprite> gives both branches of the conditional the same type.
        parts_[size_t(i)] = i == kBody || i == kHead ? engine::RefPtr<engine::Sprite>(engine::StillSprite::create(file))
                                                     : engine::Sprite::create(file);
        engine::Sprite* s = parts_[size_t(i)].get();
        s->setPosition(kParts[i].position);
        if (i == kBody) {
            s->setPosition(kParts[i].position.x * POSX(), kParts[i].position.y * POSY());
            s->setScaleX(POSX());
            s->setScaleY(0.8f);
            room_->addChild(parts_[0], kParts[0].z);
        } else {
            parts_[0]->addChild(parts_[size_t(i)], kParts[i].z);
        }
    }
    part(kClosedEyes)->setOpacity(0);
    // Gaze offsets are added to these recorded places, not to the current ones, so repeated moves
    // can't make the eyes drift.
    leftHome_ = part(kLeftEye)->position();
    rightHome_ = part(kRightEye)->position();
    wearLook();
    blink_ = engine::Node::create();
    room_->addChild(blink_);
}

void HairDayFace::wearLook() {
    engine::Sprite* body = part(kBody);
    if (eyeBallNo != 0) {
        part(kLeftEye)->setTexture(numbered("Makeup_Lence %d_Use.png", eyeBallNo));
        part(kRightEye)->setTexture(numbered("Makeup_Lence %d_Use.png", eyeBallNo));
    }
    if (isEyeBrowSet) {
        engine::logf(engine::LogLevel::Debug, "hair colour", "%s", engine::FileUtils::instance().writablePath(kBrowCapture).c_str());
        if (auto texture = loadMakeUpCapture(kBrowCapture)) {
            engine::Sprite* brows = part(kBrows);
            brows->setTexture(texture);
            brows->setScale(1.2f);
            // The shift is relative, so a second run would lower the brows by 3 more; build() runs
            // this once.
            brows->setPosition(brows->position() - Vec2(0, 3));
        }
    }
    if (eyeLinerNo != 0) {
        engine::Sprite* liner = part(kLiner);
        liner->setTexture(numbered("Eye Liner Use_%d.png", eyeLinerNo));
        liner->setScaleX(1.12f);
        liner->setScaleY(1.34f);
    }
    if (eyeLashNo != 0) part(kOpenEyes)->setTexture(numbered("Makeup_Eye Lash %d_%d.png", eyeLashNo, eyeLashColorNo));
    if (isLipsticSet)
        if (auto texture = loadMakeUpCapture(kLipsCapture)) part(kLips)->setTexture(texture);
    if (isBlushSet)
        if (auto texture = loadMakeUpCapture(kBlushCapture)) {
            // At z 1 the blush lies over the body picture and under the lips and brows at z 5.
            blush_ = engine::Sprite::createWithTexture(texture);
            blush_->setAnchorPoint({0.5f, 0.0f});
            blush_->setPosition(part(kLips)->position() - Vec2(5, 20));
            body->addChild(blush_, 1);
        }
    if (isEyeShadowSet)
        if (auto texture = loadMakeUpCapture(kShadowCapture)) {
            shadow_ = engine::Sprite::createWithTexture(texture);
            shadow_->setAnchorPoint({0.5f, 0.9f});
            // Measured from the brows after their own shift: 724.12 - 3 + 7.5 = 728.62 when a brow
            // capture was worn, 731.62 when not.
            shadow_->setPosition(part(kBrows)->position() + Vec2(0, 7.5f));
            body->addChild(shadow_, 1);
        }
}

void HairDayFace::setEyeBlink() {
    engine::Sprite* open = part(kOpenEyes);
    engine::Sprite* closed = part(kClosedEyes);
    open->stopAllActions();
    closed->stopAllActions();
    open->setOpacity(0);
    closed->setOpacity(255);
    open->runAction(act::seq({act::wait(kBlinkSeconds), act::call([open] { open->setOpacity(255); })}));
    closed->runAction(act::seq({act::wait(kBlinkSeconds), act::call([closed] { closed->setOpacity(0); })}));
    blink_->stopAllActions();
    // The repeat runs on its own node, so stopping the eye sprites' actions above doesn't cancel
    // it. Stopping the driver first leaves one pending blink even if this is called early.
    blink_->runAction(act::seq({act::wait(kBlinkEvery), act::call([this] { setEyeBlink(); })}));
}

void HairDayFace::setEyeRotation(Vec2 roomPoint) {
    const Vec2 head = part(kBody)->convertToWorldSpace(part(kHead)->position());
    // Both points are compared in world space. A finger 400 units to the right of the head gives
    // 400 * 0.0125 = 5 units of eye shift.
    const Vec2 offset = (room_->convertToWorldSpace(roomPoint) - head) * kEyeFollow;
    part(kLeftEye)->setPosition(leftHome_ + offset);
    part(kRightEye)->setPosition(rightHome_ + offset);
}

void HairDayFace::stopEyeRotation() {
    part(kLeftEye)->setPosition(leftHome_);
    part(kRightEye)->setPosition(rightHome_);
}
