/*
 * Holds the hair room's constant data: one table row per tool, plus the colours and resting places
 * of the bottles. A row's last field is a captureless lambda that unpacks a HairStep and forwards
 * only what its rule takes: the point for most tools, the stroke start as well for the towel and
 * comb, the colour for the colour tool. Callers fetch a row by tool, or the tools of a panel page
 * in slot order. Row k must describe HairTool(k), since lookups index by the tool's value instead
 * of searching.
 */
#include "game/rooms/hairsalon/HairTool.h"

#include <algorithm>

#include "game/rooms/hairsalon/HairToolRules.h"

namespace {

using engine::Vec2;

// clang-format off
constexpr std::array<HairToolRow, kHairToolCount + 1> kTable = {{
    {HairTool::None, nullptr, nullptr, {0, 0}, 0, 0, nullptr, nullptr, true, IconLift::Anchor, false, nullptr},
    // tool                  icon                                backdrop                 home        page slot voice                                   loop sound                       looped lift              counts rule
    {HairTool::Shampoo,      "hairsalon_panel_shampoo.png",      "Hairsalon_Toll1.png",   {133, 156}, 1, 0, "NICE SHAMPOO .mp3",                      "shampoo rub.mp3",               true,  IconLift::Anchor, true,
        [](HairToolRules& r, const HairStep& s) { r.Shampoo_Method(s.p); }},
    {HairTool::Towel,        "hairsalon_panel_towel.png",        "Hairsalon_Toll2.png",   {400, 80},  1, 1, "NICE .mp3",                              "towel.mp3",                     true,  IconLift::Anchor, true,
        [](HairToolRules& r, const HairStep& s) { r.Towel_Method(s.p, s.strokeStart); }},
    {HairTool::Shower,       "hairsalon_panel_shower.png",       "Hairsalon_Toll3.png",   {683, 200}, 1, 2, "COOL SHOWER.mp3",                        "Spa_Shower.mp3",                true,  IconLift::Move35, true,
        [](HairToolRules& r, const HairStep& s) { r.Shower_Method(s.p); }},
    {HairTool::GrowthOil,    "hairsalon_panel_hairgrow.png",     "Hairsalon_Toll4.png",   {130, 170}, 2, 0, nullptr,                                  "hair restoration.mp3",          true,  IconLift::Anchor, true,
        [](HairToolRules& r, const HairStep& s) { r.HairOilMethod(s.p); }},
    {HairTool::Comb,         "hairsalon_panel_comb.png",         "Hairsalon_Toll5.png",   {370, 115}, 2, 1, "BEAUTIFUL HAIR .mp3",                    "comb.mp3",                      true,  IconLift::Move35, true,
        [](HairToolRules& r, const HairStep& s) { r.CombMethod(s.p, s.strokeStart); }},
    {HairTool::Dryer,        "hairsalon_panelHairDryer.png",     "Hairsalon_Toll6.png",   {600, 100}, 2, 2, nullptr,                                  "hair dryer.mp3",                true,  IconLift::Move35, true,
        [](HairToolRules& r, const HairStep& s) { r.BlowerMethod(s.p); }},
    {HairTool::Scissors,     "hairsalon_panel_scissor.png",      "Hairsalon_Toll7.png",   {170, 120}, 3, 0, "NICE HAIR CUT .mp3",                     "scissor cut.mp3",               true,  IconLift::Move35, true,
        [](HairToolRules& r, const HairStep& s) { r.SccisorMethod(s.p); }},
    {HairTool::Trimmer,      "hairsalon_panel_rimmer.png",       "Hairsalon_Toll8.png",   {390, 130}, 3, 1, "TRIM THE HAIR CAREFULLY .mp3",           "hair trimmer.mp3",              true,  IconLift::Anchor, true,
        [](HairToolRules& r, const HairStep& s) { r.TrimmerMethod(s.p); }},
    {HairTool::Straightener, "hairsalon_panel_hairtatner.png",   "Hairsalon_Toll9.png",   {175, 100}, 4, 0, "I LOVE THE STRAIGHTEN THE HAIR.mp3",     "hair straightener.mp3",         true,  IconLift::Move35, true,
        [](HairToolRules& r, const HairStep& s) { r.StraightMethod(s.p); }},
    {HairTool::Curler,       "hairsalon_panel_haircurler.png",   "Hairsalon_Toll10.png",  {417, 135}, 4, 1, "HEY CURLY HAIR .mp3",                    "hair design machine sound.mp3", true,  IconLift::Anchor, true,
        [](HairToolRules& r, const HairStep& s) { r.CurlMethod(s.p); }},
    {HairTool::SoftCurler,   "hairsalon_panelhairollcurler.png", "Hairsalon_Toll11.png",  {627, 135}, 4, 2, nullptr,                                  "hair design machine sound.mp3", true,  IconLift::Move35, true,
        [](HairToolRules& r, const HairStep& s) { r.SoftCurlMethod(s.p); }},
    {HairTool::Laser,        "hairsalon_panel_lezar.png",        "Hairsalon_Toll12.png",  {600, 120}, 3, 2, nullptr,                                  "lazer.mp3",                     false, IconLift::Move35, true,
        [](HairToolRules& r, const HairStep& s) { r.RazorMethod(s.p); }},
    {HairTool::Colour,       nullptr,                            "Hairsalon_Toll13.png",  {0, 0},     5, 0, "NICE COLOR .mp3",                        "spray.mp3",                     true,  IconLift::Anchor, true,
        [](HairToolRules& r, const HairStep& s) { r.ColorMethod(s.p, s.colour); }},
}};
// clang-format on

constexpr bool rowsInToolOrder() {
    // Starts at 0 because the None row takes part in the order too; it is the fallback that
    // hairToolRow hands out.
    for (size_t k = 0; k < kTable.size(); ++k)
        if (static_cast<size_t>(kTable[k].tool) != k) return false;
    return true;
}
// Swapping two rows or inserting one out of enum order stops the build here, where otherwise a
// tool would quietly run another tool's rule and sound.
static_assert(rowsInToolOrder(), "row k of the hair-salon tool table must describe HairTool(k)");

// Bottles are numbered from 1, so bottle k is entry k - 1; bottle 8, for example, is {10, 10, 10}.
const engine::Color3B kBottles[kBottleCount] = {
    {26, 159, 202}, {6, 68, 185},  {65, 0, 112},   {76, 231, 41}, {255, 240, 205}, {255, 0, 0},
    {251, 81, 0},   {10, 10, 10},  {219, 0, 168},  {204, 253, 76}, {60, 14, 8},    {250, 222, 130},
};
// clang-format on

}  // namespace

const std::array<HairToolRow, kHairToolCount + 1>& hairToolTable() { return kTable; }

// A value outside 1..kHairToolCount gets row 0, the None row, so the reference is always valid.
// That row's icon, sounds and rule are null, so check the rule before calling it.
const HairToolRow& hairToolRow(HairTool tool) {
    const int k = static_cast<int>(tool);
    return kTable[k >= 1 && k <= kHairToolCount ? k : 0];
}

// The range test comes first so that a bad k never indexes the table. The colour tool is in range
// but has a null icon, so it gives false.
bool hasPanelIcon(int k) { return k >= 1 && k <= kHairToolCount && kTable[size_t(k)].icon; }

// Gives an empty list for a page without icons. Page 5 is one: its only row, the colour tool, has
// no icon.
std::vector<HairTool> panelIconsOn(int page) {
    std::vector<const HairToolRow*> rows;
    for (const HairToolRow& r : kTable)
        if (r.icon && r.page == page) rows.push_back(&r);
    // Slots are distinct within a page, which keeps this order definite; std::sort would leave two
    // equal slots in no set order.
    std::sort(rows.begin(), rows.end(), [](const HairToolRow* a, const HairToolRow* b) { return a->slot < b->slot; });
    std::vector<HairTool> tools;
    tools.reserve(rows.size());
    for (const HairToolRow* r : rows) tools.push_back(r->tool);
    return tools;
}

// Adds each row's flag as 0 or 1. With None false and the thirteen tools true the result is 13,
// and clearing a tool's flag lowers it by one.
int hairToolsToFinish() {
    int n = 0;
    for (const HairToolRow& r : kTable) n += r.counts;
    return n;
}

// A number out of range falls back to bottle 1, so 0 gives {26, 159, 202}.
engine::Color3B bottleColour(int k) { return kBottles[(k >= 1 && k <= kBottleCount ? k : 1) - 1]; }

// Places repeat every six bottles, 115 apart from x = 93 to x = 668. Bottle 8 gives j = 7 % 6 = 1
// and so x = 208, the same spot as bottle 2; bottles six apart therefore overlap if shown
// together.
engine::Vec2 bottleHome(int k) {
    const int j = ((k >= 1 && k <= kBottleCount ? k : 1) - 1) % 6;
    return {93.0f + 115.0f * float(j), 120.0f};
}
