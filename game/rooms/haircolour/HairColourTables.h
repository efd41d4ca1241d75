// The fixed tables of the hair-colour room: the ten paint colours, the three hair
// regions (their pictures, stacking, hint and celebration points) with the 64 points
// that decide when a region is fully painted, and the twelve praise clips.
// Lifetime: constant data.
#pragma once
#include <array>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

inline constexpr int kHairColourCount = 10;
inline constexpr int kHairRegionCount = 3;
inline constexpr int kDotCount = 64;
inline constexpr int kPraiseCount = 12;

struct HairRegionRow {
    const char* name;        // the word the bake log line uses: "RIGHT", "LEFT", "FRONT"
    int colourLayer;         // "HD_Character_%d.png" index of the tinted layer
    int colourZ;
    int baseLayer;           // index of the untinted layer under it
    int snapshotZ;
    int tab;                 // the panel tab that chooses the region
    engine::Vec2 hint;       // where the hint marker stands (design units)
    engine::Vec2 celebration;  // where the region's burst goes off
};

// Paint colour 1..10 (out of range gives colour 1).
engine::Color3B hairPaintColour(int colour);
// Region 1 right, 2 left, 3 front (out of range gives region 1).
const HairRegionRow& hairRegionRow(int region);
// The 64 completion points of a region, design units (out of range gives region 1).
const std::array<engine::Vec2, kDotCount>& hairRegionDots(int region);
// The praise clips, picked by a random number modulo 12.
const std::array<std::string, kPraiseCount>& hairColourPraise();
