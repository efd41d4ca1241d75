// The make-up room's fixed numbers: the tool bar's tools (pictures, home positions,
// pages), the side panel's thumbnail categories, the completion-dot layout of the four
// paint categories, the brush offsets, the capture cut points and the fly start points.
// Lifetime: constant tables; plain functions that read them.
#pragma once
#include <string>

#include "engine/base/Vec2.h"

namespace makeup {

inline constexpr int kMainTools = 55;
inline constexpr int kExtraTools = 21;
inline constexpr int kPages = 12;        // pages with tools; a 13th layer only neighbours page 12
inline constexpr int kPageLayers = 13;
inline constexpr int kDots = 50;
inline constexpr int kHalfDots = 25;
inline constexpr int kSideCategories = 6;
inline constexpr int kItemsPerCategory = 10;

// Paint categories as the room numbers them (the bake call numbers them differently).
enum class Paint { EyeBrow = 1, EyeShadow = 2, Blush = 3, Lips = 4 };
inline constexpr int kPaintCategories = 4;

// Main tool n (1..55): its picture, its home in page-layer space and its page.
std::string mainToolImage(int n);
engine::Vec2 mainToolHome(int n);
int mainToolPage(int n);
// Extra tool n (1..21): its picture and home (palette-relative for 2..21) and page.
std::string extraToolImage(int n);
engine::Vec2 extraToolHome(int n);
int extraToolPage(int n);

// Page p (1..12) holds main tools lastMain(p-1)+1 .. lastMain(p).
int lastMainTool(int page);
// Pages 5..8 hold extra tools extraFirst(p)+1 .. extraLast(p); other pages none.
int extraFirst(int page);
int extraLast(int page);

// A main tool that follows the finger and paints (eyebrow brushes, lipsticks).
bool isDragMainTool(int n);

// Side-panel category c (1..6): thumbnail picture of item n, item scale, spacing,
// and the number of the main tool that opens it.
std::string thumbnailImage(int category, int n);
float thumbnailScale(int category);
float thumbnailSpacing(int category);
int categoryOpener(int category);
// The category a main tool number opens (1, 2, 52..55), 0 for any other number.
int categoryForCode(int code);

// Completion dot k (0..49) of a paint category, in character-layer space. For the
// eyebrow, eye shadow and blush dots 0..24 lie on the left half and 25..49 on the right.
engine::Vec2 dotPosition(Paint category, int k);

// Where the brush stamps, relative to the finger, per paint category.
engine::Vec2 brushOffset(Paint category);

// Capture of a paint category: the paint canvas's centre while cutting, the file name.
engine::Vec2 captureCutPoint(Paint category);
const char* captureFile(Paint category);

// Start of a thumbnail's flight, in character-layer space, for item n of a category.
engine::Vec2 flyStart(int category, int n);

// The thirteen praise clips, picked at random.
extern const std::string kPraiseClips[13];

}  // namespace makeup

namespace makeup {

// The eleven steps the room counts towards its finish, in their fixed order.
enum class Step { Lens, Liner, EyeBrow, EyeLashes, EyeShadow, Blush, Lips, Hair, Crown, Earrings, Necklace };
inline constexpr int kSteps = 11;

}  // namespace makeup
