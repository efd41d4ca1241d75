/*
 * Holds the wardrobe's constant data and answers lookups by category and item number, both counted
 * from 1. The lookups check their arguments before indexing, so a bad number yields a fallback and
 * never reads outside a table. Rows, button heights and slot heights share the order of the
 * Category enum and must be changed together.
 */
#include "game/rooms/dressup/DressupTables.h"

namespace dressup {

namespace {

// Categories whose bareAlwaysShown is false start with the picture of item 1; hair and dress start
// with a separate bare picture.
const CategoryRow kRows[kCategoryCount] = {
    {"dressup_HairTh%d.png", "dressup_Hair.png", {392, 809}, 7, "dressup_HairUse%d.png", true,
     "GOOD HAIR STYLE .mp3", true},
    {"dressup_EaringTh%d.png", "dressup_EaringUse1.png", {383, 809}, 7, "dressup_EaringUse%d.png", false,
     "GREAT EAR RINGS.mp3", true},
    {"dressup_DressTh%d.png", "dressup_Dress.png", {383, 458}, 6, "dressup_DressUse%d.png", true,
     "LOVELY DRESS .mp3", false},
    {"dressup_ShoeTh%d.png", "dressupShoeUse1.png", {387, 126}, 5, "dressupShoeUse%d.png", false,
     "STYLISH FOOT WARE .mp3", true},
    {"dressup_HandObject_Th%d.png", "dressup_HandObject_Use1.png", {181, 510}, 7, "dressup_HandObject_Use%d.png",
     false, nullptr, false},
};

// Slot heights by category; items n and n + 5 share slot n.
const float kSlotY[kCategoryCount][kItemsPerPage] = {
    {642, 510, 364, 225, 96},   // hair
    {630, 495, 370, 230, 100},  // earrings
    {630, 510, 385, 250, 130},  // dress
    {630, 510, 385, 265, 130},  // shoes
    {615, 505, 380, 260, 135},  // hand object
};

constexpr float kThumbX = 96;

}  // namespace

const CategoryRow& categoryRow(int category) {
    // Category 3 reads index 2; anything outside 1..5 gets the hair row.
    return kRows[inRange(category, kCategoryCount) ? category - 1 : 0];
}

engine::Vec2 categoryButtonAt(int category) {
    static const float y[kCategoryCount] = {808, 650, 500, 352, 200};
    return {83, y[inRange(category, kCategoryCount) ? category - 1 : 0]};
}

engine::Vec2 thumbnailAt(int category, int item) {
    // This check must come before the slot arithmetic: item 0 would give (0 - 1) % 5 = -1 and read
    // before the row. Bad input yields height 0.
    if (!inRange(category, kCategoryCount) || !inRange(item, kItemCount)) return {kThumbX, 0};
    // Three second-page pictures are drawn taller and sit a little lower.
    if (category == kHair && item == 7) return {kThumbX, 490};
    if (category == kHair && item == 8) return {kThumbX, 340};
    // Shoe item 7 would otherwise share height 510 with item 2.
    if (category == kShoes && item == 7) return {kThumbX, 490};
    // Items 2 and 7 both give slot index 1, so for a dress either one sits at height 510.
    return {kThumbX, kSlotY[category - 1][(item - 1) % kItemsPerPage]};
}

const std::array<std::string, 17>& praiseClips() {
    // Built on the first call and kept from then on, so callers may hold the reference. The space
    // before an extension is part of the clip's name.
    static const std::array<std::string, 17> clips = {
        "SO STYLISH .mp3", "GORGEOUS .mp3",   "LOVELY .mp3",      "LOVE THIS 1.mp3",  "SUPERB .mp3",
        "VERY CUTE .mp3",  "TOO GOOD .mp3",   "STYLISH .mp3",     "FUNKY .mp3",       "COOL .mp3",
        "BEAUTIFUL .mp3",  "GREAT STYLE .mp3", "PERFECT .mp3",    "GOOD CHOICE .mp3", "I LOVE IT .mp3",
        "VERY NICE .mp3",  "WONDERFUL .mp3",
    };
    return clips;
}

}  // namespace dressup
