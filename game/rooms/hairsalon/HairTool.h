// The hair-salon tools and the one table that says, per tool, which panel icon shows
// it and the backdrop behind that icon, where the icon sits, on which page and in which
// place of it, the clip praised on its first use, the sound looped while it is dragged,
// how its icon lifts when tapped, whether its first use counts towards finishing the
// room, and the rule that runs at each step of a drag. The panel, the room and its
// completion read only this table: a new tool is an enum value, one row and its rule.
// Lifetime: constant data, read by the room and its tool panel.
#pragma once
#include <array>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

// A tool's number is its table row; tools with an icon show it in the panel, the colour
// spray is chosen by a bottle.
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
    End,  // one past the last tool
};

inline constexpr int kHairToolCount = static_cast<int>(HairTool::End) - 1;

class HairToolRules;

// One step of a drag, as a tool's rule sees it.
struct HairStep {
    engine::Vec2 p;            // the finger, room space
    engine::Vec2 strokeStart;  // where the drag began
    engine::Color3B colour;    // the picked bottle's colour
};
// What a tool does to the hair at one step.
using HairRule = void (*)(HairToolRules& rules, const HairStep& step);

// How a tapped icon shows it is picked: its anchor goes up to (0.5, 0.3), or it moves up.
enum class IconLift { Anchor, Move35 };

struct HairToolRow {
    HairTool tool;           // the row's own tool (rows stand in tool order)
    const char* icon;        // panel picture; null for the colour spray (the bottles show it)
    const char* backdrop;    // the picture behind a resting icon (the spray's: behind each bottle)
    engine::Vec2 home;       // icon position in design units
    int page;                // 1..6
    int slot;                // place on its page, from the left
    const char* voice;       // clip on first use; null when the tool only praises
    const char* loopSound;   // played while dragged
    bool loopForever;        // false: the sound plays once per drag (the laser)
    IconLift lift;
    bool counts;             // its first use counts towards finishing the room
    HairRule rule;           // null for the empty row 0
};

// Rows by tool number: row k describes HairTool(k); row 0 stands for no tool.
const std::array<HairToolRow, kHairToolCount + 1>& hairToolTable();
// The row of one tool (row 0 for None or a number out of range).
const HairToolRow& hairToolRow(HairTool tool);
// True when tool k (1..kHairToolCount) has a panel icon.
bool hasPanelIcon(int k);
// The tools whose icons stand on panel page `page`, left to right (none on the bottle pages).
std::vector<HairTool> panelIconsOn(int page);
// How many first uses finish the room: the tools that count.
int hairToolsToFinish();

inline constexpr int kBottleCount = 12;
// Bottle k (1..12) colour, as the spray paints it.
engine::Color3B bottleColour(int k);
// Bottle k (1..12) home: bottles 1..6 and 7..12 share the six slots of their page.
engine::Vec2 bottleHome(int k);
