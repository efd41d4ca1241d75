// The dress-up room's fixed tables: the five wardrobe categories (thumbnails, worn
// pictures, where they sit on the girl, their first-use clips and the game-state
// variable each writes), the thumbnail slots, the praise clips, and the ranges of the
// numbered picture families the room may show.
// Lifetime: constant data for the whole process.
#pragma once
#include <array>
#include <string>

#include "engine/base/Vec2.h"
#include "game/shell/NumberedName.h"

namespace dressup {

inline constexpr int kCategoryCount = 5;
inline constexpr int kItemCount = 10;      // items per category, two pages of five
inline constexpr int kItemsPerPage = 5;

// Categories in button order, numbered from 1.
enum Category { kHair = 1, kEarrings = 2, kDress = 3, kShoes = 4, kHandObject = 5 };

struct CategoryRow {
    const char* thumbFormat;      // "%d" = item 1..10
    const char* wornFirst;        // the worn sprite's first picture
    engine::Vec2 wornAt;          // in the character layer
    int wornZ;
    const char* wornFormat;       // "%d" = item 1..10
    bool bareAlwaysShown;         // hair and dress show a bare picture when nothing is worn
    const char* firstUseClip;     // null: none
    bool firstUseFreesPraise;     // schedules RandomEnable on first use
};

// The row of category 1..5.
const CategoryRow& categoryRow(int category);
// The final place of category button 1..5 on the room layer.
engine::Vec2 categoryButtonAt(int category);
// Where item 1..10 of a category sits inside its panel.
engine::Vec2 thumbnailAt(int category, int item);
// The 17 praise clips, picked by a random number modulo 17.
const std::array<std::string, 17>& praiseClips();

// A numbered picture name: the shell's, under the room's own name.
using ::numbered;
// True when `value` is 1..`last`.
inline bool inRange(int value, int last) { return value >= 1 && value <= last; }

// The numbered families the make-up room can write into the game state.
inline constexpr int kLensCount = 10, kLinerCount = 10, kCrownCount = 10, kNecklaceCount = 10;
inline constexpr int kLashTypes = 6, kLashColours = 3;

}  // namespace dressup
