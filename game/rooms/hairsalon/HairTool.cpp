/*
 * Holds the constant tool rows and bottle colours and hands them out by number; the single-item
 * lookups replace a number that is out of range, so no index leaves its table. Tool numbers index
 * kTable directly because row 0 is a filler, while bottle numbers start at 1 and are shifted down
 * by one. Nothing here changes at run time, so a reference to a row can be kept.
 */
#include "game/rooms/hairsalon/HairTool.h"

namespace {

using engine::Vec2;

// clang-format off
const std::array<HairToolRow, kHairToolCount + 1> kTable = {{
    {nullptr, {0, 0}, 0, nullptr, nullptr, true, IconLift::Anchor},
    // icon                                home        page voice                                   loop sound                       looped lift
    {"hairsalon_panel_shampoo.png",        {133, 156}, 1, "NICE SHAMPOO .mp3",                      "shampoo rub.mp3",               true,  IconLift::Anchor},
    {"hairsalon_panel_towel.png",          {400, 80},  1, "NICE .mp3",                              "towel.mp3",                     true,  IconLift::Anchor},
    {"hairsalon_panel_shower.png",         {683, 200}, 1, "COOL SHOWER.mp3",                        "Spa_Shower.mp3",                true,  IconLift::Move35},
    {"hairsalon_panel_hairgrow.png",       {130, 170}, 2, nullptr,                                  "hair restoration.mp3",          true,  IconLift::Anchor},
    {"hairsalon_panel_comb.png",           {370, 115}, 2, "BEAUTIFUL HAIR .mp3",                    "comb.mp3",                      true,  IconLift::Move35},
    {"hairsalon_panelHairDryer.png",       {600, 100}, 2, nullptr,                                  "hair dryer.mp3",                true,  IconLift::Move35},
    {"hairsalon_panel_scissor.png",        {170, 120}, 3, "NICE HAIR CUT .mp3",                     "scissor cut.mp3",               true,  IconLift::Move35},
    {"hairsalon_panel_rimmer.png",         {390, 130}, 3, "TRIM THE HAIR CAREFULLY .mp3",           "hair trimmer.mp3",              true,  IconLift::Anchor},
    {"hairsalon_panel_hairtatner.png",     {175, 100}, 4, "I LOVE THE STRAIGHTEN THE HAIR.mp3",     "hair straightener.mp3",         true,  IconLift::Move35},
    {"hairsalon_panel_haircurler.png",     {417, 135}, 4, "HEY CURLY HAIR .mp3",                    "hair design machine sound.mp3", true,  IconLift::Anchor},
    {"hairsalon_panelhairollcurler.png",   {627, 135}, 4, nullptr,                                  "hair design machine sound.mp3", true,  IconLift::Move35},
    {"hairsalon_panel_lezar.png",          {600, 120}, 3, nullptr,                                  "lazer.mp3",                     false, IconLift::Move35},
    {nullptr,                              {0, 0},     5, "NICE COLOR .mp3",                        "spray.mp3",                     true,  IconLift::Anchor},
}};

// The place in the list is the bottle number minus one: bottle 1 is {26, 159, 202} and bottle 12
// is {250, 222, 130}. Reordering the entries changes both a bottle's tint and what it sprays.
const engine::Color3B kBottles[kBottleCount] = {
    {26, 159, 202}, {6, 68, 185},  {65, 0, 112},   {76, 231, 41}, {255, 240, 205}, {255, 0, 0},
    {251, 81, 0},   {10, 10, 10},  {219, 0, 168},  {204, 253, 76}, {60, 14, 8},    {250, 222, 130},
};
// clang-format on

}  // namespace

const std::array<HairToolRow, kHairToolCount + 1>& hairToolTable() { return kTable; }

const HairToolRow& hairToolRow(HairTool tool) {
    const int k = static_cast<int>(tool);
    // A number outside 1 to 13 gets row 13, whose icon is null, so a caller must be ready for
    // that.
    return kTable[k >= 1 && k <= kHairToolCount ? k : kHairToolCount];
}

// Bottle 0 or 13 counts as bottle 1; the last step turns the number into an index, so 12 reads
// entry 11.
engine::Color3B bottleColour(int k) { return kBottles[(k >= 1 && k <= kBottleCount ? k : 1) - 1]; }

engine::Vec2 bottleHome(int k) {
    // For bottle 8: 8 - 1 = 7 and 7 % 6 = 1, the second slot, so x = 93 + 115 = 208, the same as
    // bottle 2.
    const int j = ((k >= 1 && k <= kBottleCount ? k : 1) - 1) % 6;
    return {93.0f + 115.0f * float(j), 120.0f};
}
