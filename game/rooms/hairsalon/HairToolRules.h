// HairToolRules: what each of the thirteen hair tools does at one step of a drag — the
// washing and drying tools (shampoo, towel, shower, growth oil, dryer) with their foam
// bubbles, water drops, moving tool pictures and emitters, and the comb, cutting,
// styling and colour tools, which change strands only through the strand rules.
// Also owns the invisible hit marker whose box is the reach of the shower, the oil and
// the laser. Every loop visits the front strands in order, then the back strands.
// Points are in the room layer's coordinates.
// Lifetime: owned by the room; its sprites, batches and emitters are children of the
// room node given at construction. The strands object must outlive it.
#pragma once
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "game/rooms/hairsalon/HairStrands.h"

class HairToolRules {
public:
    static constexpr engine::Vec2 kParked{10000, 10000};
    static constexpr int kFirstBubbleTag = 5000;
    static constexpr int kFirstDropTag = 2000;
    static constexpr int kBatchCapacity = 500;
    // A bubble or drop on its way out: past the capacity, the oldest fades and leaves.
    static constexpr int kLeavingTag = 1;
    static constexpr float kLeaveSeconds = 0.3f;
    static constexpr int kBatchZ = 6008;
    static constexpr int kHitMarkerZ = -1000;
    static constexpr float kShowerReachScale = 4.0f;
    static constexpr float kLaserReachScale = 3.0f;
    static constexpr float kShowerCeiling = 1100.0f;

    HairToolRules(engine::Node* room, HairStrands& hair);

    // The bubble and drop batches.
    void buildBatches();
    // The hit marker at (650, 100) behind everything, the shampoo hand, towel, shower
    // head and the shower, dryer and growth-oil emitters, all parked off-screen.
    void buildToolSprites();

    // --- washing and drying ---
    void Shampoo_Method(engine::Vec2 p);
    void Towel_Method(engine::Vec2 p, engine::Vec2 strokeStart);
    void Shower_Method(engine::Vec2 p);
    void HairOilMethod(engine::Vec2 p);
    // One dryer step: the emitter follows and the blow rule runs.
    void BlowerMethod(engine::Vec2 p);

    // --- combing, cutting, styling, colour ---
    void CombMethod(engine::Vec2 p, engine::Vec2 strokeStart);
    void SccisorMethod(engine::Vec2 p);
    void TrimmerMethod(engine::Vec2 p);
    void RazorMethod(engine::Vec2 p);
    void StraightMethod(engine::Vec2 p);
    void CurlMethod(engine::Vec2 p);
    void SoftCurlMethod(engine::Vec2 p);
    void ColorMethod(engine::Vec2 p, engine::Color3B colour);

    // --- bubbles and drops ---
    // Takes out every bubble whose box meets `box`.
    void RemoveChildBubble(const engine::Rect& box);
    // Takes out every drop whose box meets `box`.
    void RemoveChildDrop(const engine::Rect& box);
    // Takes out every bubble and drop (a page change).
    void removeAllBubblesAndDrops();
    int nextBubbleTag() const { return nextBubbleTag_; }
    int nextDropTag() const { return nextDropTag_; }

    // The moving pictures and the three emitters go off-screen.
    void parkToolSprites();
    // The hit marker back to scale 1, off-screen (a drag ended).
    void resetHitMarker();

    // What the room, tests and scripts look at.
    engine::Sprite* hitMarker() const { return hitMarker_.get(); }
    engine::Sprite* shampooHand() const { return shampooHand_.get(); }
    engine::Sprite* towel() const { return towel_.get(); }
    engine::Sprite* showerHead() const { return showerHead_.get(); }
    engine::ParticleEmitter* showerEmitter() const { return showerEmitter_.get(); }
    engine::ParticleEmitter* dryerEmitter() const { return dryerEmitter_.get(); }
    engine::ParticleEmitter* oilEmitter() const { return oilEmitter_.get(); }
    engine::SpriteBatchNode* bubbles() const { return bubbles_.get(); }
    engine::SpriteBatchNode* drops() const { return drops_.get(); }

private:
    void addBubble(engine::Vec2 p);
    void addDrop(HairLayer layer, int i);
    // Restyles every strand under p that is visible and usable.
    void restyleUnder(engine::Vec2 p, int style);
    // The laser's and trimmer's share: cut when the cut applies; else the whole strand
    // falls and becomes a stub (trimmer) or goes (laser).
    void cutOrElse(HairLayer layer, int i, engine::Vec2 p, bool stubInstead);
    void removeFromBatch(engine::SpriteBatchNode* batch, int firstTag, int endTag, const engine::Rect* box);
    // With a batch full of live sprites (tags [first, end)), sends the oldest away:
    // it stops breathing, fades out and leaves, so scrubbing on costs no more per frame.
    static void makeRoom(engine::SpriteBatchNode* batch, int firstTag, int endTag);
    // Moves an emitter and makes sure it is emitting (parked ones rest).
    static void bringEmitter(engine::ParticleEmitter* emitter, engine::Vec2 p);
    void setRoomZ(engine::Node* node, int z);

    engine::Node* room_;
    HairStrands& hair_;
    engine::RefPtr<engine::SpriteBatchNode> bubbles_, drops_;
    engine::RefPtr<engine::Sprite> hitMarker_, shampooHand_, towel_, showerHead_;
    engine::RefPtr<engine::ParticleEmitter> showerEmitter_, dryerEmitter_, oilEmitter_;
    int nextBubbleTag_ = kFirstBubbleTag;
    int nextDropTag_ = kFirstDropTag;
};
