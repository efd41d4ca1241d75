// The thirteen hair-salon tools and the table that says, per tool, which panel icon
// shows it, where the icon sits, on which page, the clip praised on its first use, the
// sound looped while it is dragged and how its icon lifts when tapped.
// Lifetime: constant data, read by the room and its tool panel.
#pragma once
#include <array>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

// Index 1..12 is the panel icon's number; the colour spray (13) is chosen by a bottle.
enum class HairTool {
    None = 0,
    Shampoo = 1,
    Towel = 2,
    Shower = 3,
    GrowthOil = 4,
    Comb = 5,
    Dryer = 6,
    Scissors = 7,
    Trimmer = 8,
    Straightener = 9,
    Curler = 10,
    SoftCurler = 11,
    Laser = 12,
    Colour = 13,
};

inline constexpr int kHairToolCount = 13;
inline constexpr int kHairIconCount = 12;

// How a tapped icon shows it is picked: its anchor goes up to (0.5, 0.3), or it moves up.
enum class IconLift { Anchor, Move35 };

struct HairToolRow {
    const char* icon;        // panel picture; null for the colour spray (the bottles show it)
    engine::Vec2 home;       // icon position in design units
    int page;                // 1..6
    const char* voice;       // clip on first use; null when the tool only praises
    const char* loopSound;   // played while dragged
    bool loopForever;        // false: the sound plays once per drag (the laser)
    IconLift lift;
};

// Rows by tool number: row k describes HairTool(k); row 0 is unused.
const std::array<HairToolRow, kHairToolCount + 1>& hairToolTable();
// The row of one tool (the colour spray's row for None).
const HairToolRow& hairToolRow(HairTool tool);

inline constexpr int kBottleCount = 12;
// Bottle k (1..12) colour, as the spray paints it.
engine::Color3B bottleColour(int k);
// Bottle k (1..12) home: bottles 1..6 and 7..12 share the six slots of their page.
engine::Vec2 bottleHome(int k);
