/*
 * Carries out one drag step of a hair tool: a method takes the finger's point, moves its picture,
 * emitter or hit marker where it has one, then finds the strands it reaches and has HairStrands
 * change them. Foam and water are sprites in two batches, numbered by growing tags; makeRoom caps
 * the live ones and removeFromBatch clears them by box or altogether. Shower, oil and laser share
 * one hit marker, so the scale one step leaves on it matters to the next reader of its box. Until
 * buildBatches and buildToolSprites have run, there is nothing to draw.
 */
#include "game/rooms/hairsalon/HairToolRules.h"

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/base/Random.h"
#include "game/shell/ScreenFit.h"

using engine::Rect;
using engine::Vec2;

namespace {

constexpr HairLayer kLayers[] = {HairLayer::Front, HairLayer::Back};

// 0.3 to 0.6 s: bubbles and drops each breathe at their own pace.
float breathSeconds() { return 0.3f + float(engine::randomFraction()) * 0.3f; }

// A uniform fraction in [0, 1).
float belowOne() { return float(double(engine::random32()) / 4294967296.0); }

}  // namespace

HairToolRules::HairToolRules(engine::Node* room, HairStrands& hair) : room_(room), hair_(hair) {}

void HairToolRules::buildBatches() {
    bubbles_ = engine::SpriteBatchNode::create("ShampooBubble.png", kBatchCapacity);
    drops_ = engine::SpriteBatchNode::create("sprywater.png", kBatchCapacity);
    room_->addChild(bubbles_, kBatchZ);
    room_->addChild(drops_, kBatchZ);
}

void HairToolRules::buildToolSprites() {
    hitMarker_ = engine::Sprite::create("Black_Dot.png");
    hitMarker_->setPosition(design(650, 100));
    room_->addChild(hitMarker_, kHitMarkerZ);

    shampooHand_ = engine::Sprite::create("ShampooHand.png");
    towel_ = engine::Sprite::create("hairsalon_moving_towel.png");
    showerHead_ = engine::Sprite::create("hairsalon_moving_shower.png");
    showerHead_->setAnchorPoint({0.7f, 0.85f});
    for (auto* s : {shampooHand_.get(), towel_.get(), showerHead_.get()}) s->setScale(POSM());
    room_->addChild(shampooHand_, 6010);
    room_->addChild(towel_, 6010);
    room_->addChild(showerHead_, 6009);

    showerEmitter_ = engine::ParticleEmitter::create("shower_view1_particle.plist");
    dryerEmitter_ = engine::ParticleEmitter::create("DrierNew.plist");
    oilEmitter_ = engine::ParticleEmitter::create("HairOilParticalNew.plist");
    room_->addChild(showerEmitter_, 6008);
    room_->addChild(dryerEmitter_, 6010);
    room_->addChild(oilEmitter_, 10000);
    parkToolSprites();
}

void HairToolRules::parkToolSprites() {
    for (engine::Node* n : {static_cast<engine::Node*>(shampooHand_.get()), static_cast<engine::Node*>(towel_.get()),
                            static_cast<engine::Node*>(showerHead_.get())})
        if (n) n->setPosition(kParked);
    // A parked emitter rests: nobody sees what it would emit out there.
    for (engine::ParticleEmitter* e : {showerEmitter_.get(), dryerEmitter_.get(), oilEmitter_.get()}) {
        if (!e) continue;
        e->setPosition(kParked);
        e->stop();
    }
}

// The scale matters as much as the position: HairOilMethod reads the marker's box without setting
// a scale, so the shower's leftover scale would widen the oil's reach.
void HairToolRules::resetHitMarker() {
    if (!hitMarker_) return;
    hitMarker_->setScale(1.0f);
    hitMarker_->setPosition(kParked);
}

void HairToolRules::bringEmitter(engine::ParticleEmitter* emitter, Vec2 p) {
    if (!emitter) return;
    emitter->setPosition(p);
    if (!emitter->isActive()) emitter->start();
}

void HairToolRules::setRoomZ(engine::Node* node, int z) {
    if (node && node->zOrder() != z) room_->reorderChild(node, z);
}

// --- washing and drying ---

void HairToolRules::Shampoo_Method(Vec2 p) {
    if (shampooHand_) shampooHand_->setPosition(p);
    // Foam only where there is hair (visible or not) and not up in the corner.
    for (int i = 0; i < hair_.count(HairLayer::Front); ++i) {
        if (!hair_.contains(HairLayer::Front, i, p)) continue;
        // At most one bubble comes per step, however many front strands overlap here. Both limits
        // must hold: with POSX and POSY at 1, the point (500, 1060) makes no foam although its x
        // is well under 700.
        if (p.x < 700 * POSX() && p.y < 1050 * POSY()) {
            addBubble(p);
            return;
        }
    }
}

void HairToolRules::addBubble(Vec2 p) {
    if (!bubbles_) return;
    makeRoom(bubbles_.get(), kFirstBubbleTag, nextBubbleTag_);
    auto b = engine::Sprite::createWithTexture(bubbles_->textureRef());
    b->setPosition(p);
    b->setScale(0);
    bubbles_->addChild(b, 0, nextBubbleTag_++);
    const float m = POSM();
    // The durations are drawn once, so a bubble keeps its own rhythm. With 0.4 and 0.5 s and POSM
    // at 1 it grows from 0 to 0.9, sinks to 0.7, then swings between the two every 0.9 s.
    b->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(breathSeconds(), 0.9f * m), engine::ScaleTo::create(breathSeconds(), 0.7f * m)})));
}

// Strands turn only where the finger's point touches them, by the stroke from strokeStart to p,
// while bubbles and drops go wherever they meet the box of the whole towel picture.
void HairToolRules::Towel_Method(Vec2 p, Vec2 strokeStart) {
    if (!towel_) return;
    towel_->setPosition(p);
    setRoomZ(towel_.get(), 8000);
    for (HairLayer layer : kLayers)
        for (int i = 0; i < hair_.count(layer); ++i)
            if (hair_.contains(layer, i, p) && hair_.sprite(layer, i)->isVisible() && hair_.isUsable(layer, i))
                hair_.relativeTurn(layer, i, strokeStart, p);
    const Rect box = towel_->boundingBox();
    RemoveChildBubble(box);
    RemoveChildDrop(box);
}

void HairToolRules::Shower_Method(Vec2 p) {
    // Above the ceiling the whole step is dropped: head, marker and spray stay where the last step
    // left them.
    if (p.y > kShowerCeiling * POSY() || !hitMarker_) return;
    if (showerHead_) {
        showerHead_->setPosition(p.x + 110 * POSX(), p.y + 1 * POSY());
        setRoomZ(showerHead_.get(), 10000);
    }
    // Head, marker and emitter each have their own offset from the finger. With POSX and POSY at 1
    // and the finger at (400, 600), they go to (510, 601), (280, 611) and (444, 705).
    hitMarker_->setPosition(p.x - 120 * POSX(), p.y + 11 * POSY());
    hitMarker_->setScale(kShowerReachScale * POSM());
    bringEmitter(showerEmitter_.get(), {p.x + 44 * POSX(), p.y + 105 * POSY()});
    const Rect reach = hitMarker_->boundingBox();
    RemoveChildBubble(reach);
    // One strand of each layer gets wet per step, the first not already hanging down.
    for (HairLayer layer : kLayers) {
        for (int i = 0; i < hair_.count(layer); ++i) {
            engine::Sprite* s = hair_.sprite(layer, i);
            // Strands are matched by their box against the wide reach, not by the finger's point.
            // The rotation test is exact, so a strand at 179.9 degrees still counts as not
            // hanging.
            if (!s->boundingBox().intersectsRect(reach) || !s->isVisible() || !hair_.isUsable(layer, i) ||
                s->rotation() == 180.0f)
                continue;
            hair_.hangWet(layer, i);
            if (engine::random32() % 3u == 1u) addDrop(layer, i);
            break;
        }
    }
    hair_.SetPreviousRotation();
}

void HairToolRules::addDrop(HairLayer layer, int i) {
    if (!drops_) return;
    const engine::Sprite* s = hair_.sprite(layer, i);
    const Vec2 root = hair_.root(layer, i);
    const float h = s->contentSize().height;
    makeRoom(drops_.get(), kFirstDropTag, nextDropTag_);
    auto d = engine::Sprite::createWithTexture(drops_->textureRef());
    // The drop lands at a random height along a strand hanging from its root: with h at 200 and a
    // fraction of 0.25 it sits 50 below the root.
    d->setPosition(root.x, root.y - belowOne() * h);
    d->setScale(0);
    drops_->addChild(d, 0, nextDropTag_++);
    const float m = POSM();
    const float d1 = breathSeconds(), d2 = breathSeconds();
    const float rest = belowOne();
    // Unlike a bubble, a drop comes to rest after one swell and one shrink, at a random size that
    // may be close to 0. It remains a live child and counts towards the capacity until it is
    // removed.
    d->runAction(engine::Sequence::create({engine::ScaleTo::create(d1, 0.9f * m), engine::ScaleTo::create(d2, rest * m)}));
}

void HairToolRules::HairOilMethod(Vec2 p) {
    bringEmitter(oilEmitter_.get(), p);
    if (hitMarker_) hitMarker_->setPosition(p);
    // Without a marker the reach shrinks to the finger's point. Testing roots against it as well
    // lets the oil find a strand whose picture is not under the finger.
    const Rect reach = hitMarker_ ? hitMarker_->boundingBox() : Rect(p, {0, 0});
    // Visibility is not asked: the oil brings back what the laser took away.
    for (HairLayer layer : kLayers)
        for (int i = 0; i < hair_.count(layer); ++i)
            if (hair_.contains(layer, i, p) || reach.containsPoint(hair_.root(layer, i))) hair_.regrow(layer, i);
}

void HairToolRules::BlowerMethod(Vec2 p) {
    if (dryerEmitter_) {
        bringEmitter(dryerEmitter_.get(), p);
        // Front strand 1 sets the emitter's angle. It is read before blow runs, so it is the angle
        // earlier steps left.
        if (engine::Sprite* s = hair_.sprite(HairLayer::Front, 1)) dryerEmitter_->setRotation(s->rotation());
    }
    hair_.blow(p);
}

void HairToolRules::RemoveChildBubble(const Rect& box) { removeFromBatch(bubbles_.get(), kFirstBubbleTag, nextBubbleTag_, &box); }

void HairToolRules::RemoveChildDrop(const Rect& box) { removeFromBatch(drops_.get(), kFirstDropTag, nextDropTag_, &box); }

void HairToolRules::removeAllBubblesAndDrops() {
    removeFromBatch(bubbles_.get(), kFirstBubbleTag, nextBubbleTag_, nullptr);
    removeFromBatch(drops_.get(), kFirstDropTag, nextDropTag_, nullptr);
}

// Bubbles and drops sit in separate batches, so a drop tag that grows past kFirstBubbleTag meets
// no bubble.
void HairToolRules::removeFromBatch(engine::SpriteBatchNode* batch, int firstTag, int endTag, const Rect* box) {
    if (!batch) return;
    // Tags only grow, so the live ones are a subset of [first, end); walking the
    // children instead of every tag keeps a long visit's removals cheap.
    auto& kids = batch->children();
    // The walk goes backwards because removing child k shifts only the ones after it, which have
    // been visited already.
    for (size_t k = kids.size(); k-- > 0;) {
        engine::Node* n = kids[k].get();
        const bool live = n->tag() >= firstTag && n->tag() < endTag;
        // A page change takes the leaving ones too; a tool's reach leaves them to their fade.
        if (!live && !(n->tag() == kLeavingTag && !box)) continue;
        if (!box || n->boundingBox().intersectsRect(*box)) batch->removeChild(n, false);
    }
}

void HairToolRules::makeRoom(engine::SpriteBatchNode* batch, int firstTag, int endTag) {
    int live = 0;
    engine::Node* oldest = nullptr;
    // Children keep their arrival order (all at z 0), so the first live one is the oldest.
    for (const auto& k : batch->children()) {
        if (k->tag() < firstTag || k->tag() >= endTag) continue;
        if (!oldest) oldest = k.get();
        ++live;
    }
    // At 500 live sprites the oldest is retired, 499 stay live and the caller adds the 500th. The
    // fading one comes on top, so for kLeaveSeconds the batch holds more children than its
    // capacity.
    if (live < kBatchCapacity || !oldest) return;
    // The new tag keeps the next call from choosing this sprite again. Its actions stop before the
    // fade is started, since stopping later would cancel the fade too.
    oldest->setTag(kLeavingTag);
    oldest->stopAllActions();
    oldest->runAction(engine::Sequence::create(
        {engine::FadeOut::create(kLeaveSeconds), engine::CallFunc::create([oldest] { oldest->removeFromParent(); })}));
}

// --- combing, cutting, styling, colour ---

void HairToolRules::CombMethod(Vec2 p, Vec2 strokeStart) {
    const float m = POSM();
    for (HairLayer layer : kLayers)
        for (int i = 0; i < hair_.count(layer); ++i) {
            const engine::Sprite* s = hair_.sprite(layer, i);
            if (hair_.contains(layer, i, p) && s->isVisible() && s->scaleX() > 0.05f * m && s->scaleY() > 0.05f)
                hair_.relativeTurn(layer, i, strokeStart, p);
        }
    // The second pass adds the very short strands; the others take the same angle again.
    for (HairLayer layer : kLayers)
        for (int i = 0; i < hair_.count(layer); ++i) {
            const engine::Sprite* s = hair_.sprite(layer, i);
            if (hair_.contains(layer, i, p) && s->isVisible() && s->scaleX() > 0.05f * m)
                hair_.relativeTurn(layer, i, strokeStart, p);
        }
}

void HairToolRules::SccisorMethod(Vec2 p) {
    for (HairLayer layer : kLayers)
        for (int i = 0; i < hair_.count(layer); ++i)
            if (hair_.contains(layer, i, p) && hair_.sprite(layer, i)->isVisible()) hair_.cut(layer, i, p);
}

void HairToolRules::cutOrElse(HairLayer layer, int i, Vec2 p, bool stubInstead) {
    if (hair_.cutApplies(layer, i, p)) {
        hair_.cut(layer, i, p);
        return;
    }
    // The whole strand goes, so the whole strand falls, as it was before the change.
    hair_.dropWhole(layer, i, p);
    if (stubInstead)
        hair_.stub(layer, i);
    else
        hair_.remove(layer, i);
}

void HairToolRules::TrimmerMethod(Vec2 p) {
    for (HairLayer layer : kLayers)
        for (int i = 0; i < hair_.count(layer); ++i)
            if (hair_.contains(layer, i, p) && hair_.sprite(layer, i)->isVisible()) cutOrElse(layer, i, p, true);
}

void HairToolRules::RazorMethod(Vec2 p) {
    const float m = POSM();
    for (HairLayer layer : kLayers)
        for (int i = 0; i < hair_.count(layer); ++i) {
            engine::Sprite* s = hair_.sprite(layer, i);
            // A strand narrower than full scale is treated as a stub. With POSM at 1, a scaleX of
            // 0.4 is tested with the marker's box at scale 3, and a scaleX of 1 with the exact
            // touch at the finger.
            if (s->scaleX() < 1.0f * m) {
                // A stub is too small to touch exactly: the laser reaches it with a wider box.
                if (!hitMarker_) continue;
                hitMarker_->setScale(kLaserReachScale * m);
                hitMarker_->setPosition(p);
                if (hitMarker_->boundingBox().intersectsRect(s->boundingBox()) && s->isVisible())
                    cutOrElse(layer, i, p, false);
                // The scale goes back to 1 after each stub, so the widened box does not outlast
                // this test.
                hitMarker_->setScale(1.0f);
            } else if (hair_.contains(layer, i, p) && s->isVisible()) {
                cutOrElse(layer, i, p, false);
            }
        }
}

void HairToolRules::restyleUnder(Vec2 p, int style) {
    for (HairLayer layer : kLayers)
        for (int i = 0; i < hair_.count(layer); ++i)
            if (hair_.contains(layer, i, p) && hair_.sprite(layer, i)->isVisible() && hair_.isUsable(layer, i))
                hair_.restyle(layer, i, style);
}

void HairToolRules::StraightMethod(Vec2 p) { restyleUnder(p, 1); }
void HairToolRules::CurlMethod(Vec2 p) { restyleUnder(p, 2); }
void HairToolRules::SoftCurlMethod(Vec2 p) { restyleUnder(p, 3); }

void HairToolRules::ColorMethod(Vec2 p, engine::Color3B colour) {
    for (HairLayer layer : kLayers)
        for (int i = 0; i < hair_.count(layer); ++i) {
            engine::Sprite* s = hair_.sprite(layer, i);
            if (!hair_.contains(layer, i, p) || !s->isVisible() || !hair_.isUsable(layer, i)) continue;
            hair_.tint(layer, i, colour);
            // Each coloured strand gets its own dot: three strands overlapping under the finger
            // give three dots at one spot, each one z step above its strand.
            auto dot = engine::Sprite::create("HairParticleImage.png");
            dot->setPosition(p);
            dot->setScale(POSM());
            // The colour is read after tint, so the dot matches the strand as it now looks.
            dot->setColor(s->color());
            room_->addChild(dot, s->zOrder() + 1);
            engine::Node* raw = dot.get();
            // The two actions run side by side: the fade takes 0.15 s, and the delay ends with it
            // to remove the dot. The callback uses this object and hair_, so both must still exist
            // by then.
            dot->runAction(engine::FadeOut::create(0.15f));
            dot->runAction(engine::Sequence::create(
                {engine::DelayTime::create(0.15f), engine::CallFunc::create([this, raw] { hair_.RemoveChildSeq(raw); })}));
        }
}
