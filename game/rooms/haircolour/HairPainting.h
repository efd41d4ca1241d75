// HairPainting: the paint of the hair-colour room. Each of the three hair regions has
// a tinted colour layer over an untinted base layer and, above both, a screen-sized
// snapshot canvas holding what the region shows so far. A brush stroke erases the
// snapshot along the finger, revealing the colour under it; a colour change is baked
// into the snapshot before painting again, so earlier colours stay where they were
// painted. 64 invisible dots, moved to the current region, tell when it is fully
// painted: a probe under the brush marks the dots it passes over. The hair layers are
// still sprites: drawn anew only when their tint changes (a bake or a reset).
// Lifetime: owned by the room; its sprites and canvases are children of the room
// layer given at construction (the scratch canvas for bakes is its own, off-tree).
// Regions are numbered 1 right, 2 left, 3 front.
#pragma once
#include <array>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "engine/scene/RenderCanvas.h"
#include "engine/scene/Sprite.h"
#include "game/rooms/haircolour/HairColourTables.h"

class HairPainting {
public:
    static constexpr engine::Vec2 kParked{10000, 10000};
    static constexpr engine::Vec2 kProbeOffset{10, 45};
    static constexpr float kBrushRotation = -40;

    explicit HairPainting(engine::Node* room);

    // The six hair layers, the snapshots drawn from them, the eraser stamp, the dots
    // and the probe; every layer tinted with colour 1, dots on region 1. The snapshots
    // take the bare hair a few frames later, one a frame, while the room fades in and
    // its pictures decode (or as soon as anything asks for one).
    void build();

    // Moves the 64 dots to the region's points.
    void placeDots(int region);
    // The region whose points the dots stand on.
    int dotsRegion() const { return dotsRegion_; }
    // Clears the region's 64 touched flags.
    void clearTouched(int region);

    // The player picked colour 1..10 for a region: it shows at the next bake.
    void chooseColour(int region, int colour);
    int chosenColour(int region) const { return at(region).colour; }
    // Bakes every pending colour change (right, left, front) into its snapshot, so the
    // picture stays as it is and only painting after it shows the new colour. A region
    // that had started with the old colour must be painted over again. True when one
    // was baked.
    bool bakeColourChanges();

    // Places the probe under a touch and marks the current region's dots it covers;
    // the number of dots under it.
    int touchDots(int region, engine::Vec2 touch);
    // Erases the region's snapshot along the segment, one stamp per unit of travel
    // (a movement of 1 unit or less erases nothing).
    void erase(int region, engine::Vec2 latest, engine::Vec2 previous);
    // True when all 64 dots of the region are marked.
    bool allTouched(int region) const;
    // The region counts as painted: its whole area shows the colour, gaps included.
    void completeRegion(int region);
    // Undoes all painting: every snapshot shows the bare hair again and every region
    // must be painted afresh; ever-done flags stay.
    void resetAll();
    // Parks the eraser stamp and the probe.
    void park();

    // --- the flags of a region ---
    bool colourChanged(int region) const { return at(region).colourChanged; }
    bool started(int region) const { return at(region).started; }
    void setStarted(int region) { at(region).started = true; }
    bool done(int region) const { return at(region).done; }
    bool everDone(int region) const { return at(region).everDone; }
    bool touched(int region, int dot) const { return at(region).touched[size_t(dot)]; }

    // --- what tests and scripts look at ---
    engine::Sprite* colourLayer(int region) const { return at(region).colourLayer.get(); }
    engine::Sprite* baseLayer(int region) const { return at(region).baseLayer.get(); }
    engine::RenderCanvas* snapshot(int region) const {
        ensureBare(region);
        return at(region).snapshot.get();
    }
    engine::Sprite* dot(int i) const { return dots_[size_t(i)].get(); }
    engine::Sprite* probe() const { return probe_.get(); }
    engine::Sprite* eraser() const { return eraser_.get(); }
    engine::Color3B initialColour() const { return initialColour_; }

private:
    struct Region {
        engine::RefPtr<engine::Sprite> colourLayer, baseLayer;
        engine::RefPtr<engine::RenderCanvas> snapshot;
        std::array<bool, kDotCount> touched{};
        int colour = 1;
        bool colourChanged = false, started = false, done = false, everDone = false;
        mutable bool bareTaken = false;  // the snapshot has had the bare hair drawn in
    };
    Region& at(int region) { return regions_[size_t(region >= 1 && region <= kHairRegionCount ? region - 1 : 0)]; }
    const Region& at(int region) const {
        return regions_[size_t(region >= 1 && region <= kHairRegionCount ? region - 1 : 0)];
    }
    engine::RefPtr<engine::Sprite> hairLayer(int index, int z);
    // The bare hair: the untinted-at-start colour layer with the base over it.
    void drawBare(const Region& r) const;
    // Draws the bare hair into the region's snapshot unless it has been already.
    void ensureBare(int region) const;
    void bake(int region);

    engine::Node* room_;
    std::array<Region, kHairRegionCount> regions_;
    std::array<engine::RefPtr<engine::Sprite>, kDotCount> dots_;
    engine::RefPtr<engine::Sprite> eraser_, probe_;
    // One copy buffer for every bake, made on the first one.
    engine::RefPtr<engine::RenderCanvas> scratch_;
    engine::Color3B initialColour_ = engine::Color3B::white();
    int dotsRegion_ = 1;
};
