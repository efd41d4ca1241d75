// SpaShared: what the spa room and both of its tool helpers work with alike: the tool
// in hand and the lock that keeps a second one from being picked, where the finger is,
// the rubbing clip and its gate, the dirt snapshot the masks erase, and the cucumber
// slices, which the detail tools lay on the eyes and the water washes off. Everything
// else of a tool is its helper's own; what one helper asks of the room is in its hooks.
// Lifetime: owned by the room, made before its helpers, which hold it by reference and
// go with the room. The snapshot and the slices are nodes of the room (built by it,
// good for its life); the gated clip's timer runs on the room layer.
#pragma once
#include <array>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "engine/scene/RenderCanvas.h"
#include "engine/scene/Sprite.h"
#include "game/rooms/spa/SpaTables.h"

class SpaShared {
public:
    // `room` is the room layer (the gated clip's timer runs on it).
    explicit SpaShared(engine::Node* room) : room_(room) {}

    // --- the hand ---
    // The tool in hand (the room's tool numbers; spa::kNoTool for none).
    int tool = spa::kNoTool;
    // The finger holds a tool: no other is picked until the room lets go of the lock.
    bool locked = false;
    // The touch point in room space, in the panel layer's space (its pages lie side by
    // side), and the latest and previous one in the body layer's space (mask strokes,
    // the strip's pull).
    engine::Vec2 touch, panel, stroke, strokePrev;

    // --- the rubbing clip: one at a time, stopped when the tool goes back ---
    bool isRubbing() const { return rubbing_; }
    // The rubbing clip's effect id (the latest one started).
    unsigned rubbingClip() const { return rubbingId_; }
    // Plays `file` unless a rubbing clip plays; it plays until the next put-back.
    void rubOnce(const char* file);
    // Plays `file` (looped when `loop`) as the clip the next put-back stops.
    void rubClip(const char* file, bool loop = false);
    // Plays `file` unless a rubbing clip plays, and opens the gate `seconds` later: a
    // rub no faster than one clip per `seconds`.
    void gatedClip(const std::string& file, float seconds);
    // Stops the rubbing clip and lets the next one play (setIsSFX).
    void stopRubbing();

    // --- the dirt snapshot (a node of the body layer) ---
    engine::RenderCanvas* snapshot = nullptr;

    // --- the cucumber slices, per eye k: on their plate, in hand, on the eye ---
    std::array<engine::RefPtr<engine::Sprite>, 2> slicePick, sliceHand;
    std::array<bool, 2> sliceOnEye{}, slicePlaced{};
    bool bothSlices = false;
    // The water took the slices off the eyes: neither lies on one any more.
    void slicesOff();

private:
    // The gated clip's timer: stops that clip (whatever rubbingClip holds by now), opens the gate.
    void endGatedClip();

    engine::Node* room_;
    bool rubbing_ = false;
    unsigned rubbingId_ = 0;
    unsigned gatedId_ = 0;  // the latest gated clip, which its timer ends
};
