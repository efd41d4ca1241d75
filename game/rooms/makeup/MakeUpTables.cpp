/*
 * Answers questions about the make-up room's tools, thumbnails, completion dots and captures from
 * constant tables and number ranges, and keeps no changing state. The main tool number is the
 * common key: its range picks the picture, a table gives the position and a search gives the page.
 * Extra tools from 2 up take position and page from the palette twenty numbers higher, so moving a
 * palette moves its applicator too. Side-panel categories lead to their opening tool and back
 * through one table. Array indexes are checked or wrapped first, so an odd number never reads past
 * a table.
 */
#include "game/rooms/makeup/MakeUpTables.h"

#include <array>

#include "game/shell/MakeUpCaptures.h"
#include "game/shell/NumberedName.h"

namespace makeup {

namespace {

// Home positions of main tools 1..55 (index 0 unused).
constexpr engine::Vec2 kMainHome[kMainTools + 1] = {
    {0, 0},
    {214, 82}, {544, 94},                                                    // page 1
    {117, 113}, {196, 113}, {264, 113}, {442, 113}, {526, 113}, {603, 113}, {671, 113},  // page 2
    {145, 133}, {257, 133}, {365, 133}, {495, 133}, {574, 133}, {650, 133},  // page 3
    {145, 133}, {257, 133}, {365, 133}, {495, 133}, {574, 133}, {650, 133},  // page 4
    {127, 88}, {257, 88}, {389, 88}, {510, 88}, {639, 88},                    // page 5
    {127, 88}, {257, 88}, {389, 88}, {510, 88}, {639, 88},                    // page 6
    {127, 120}, {257, 120}, {389, 120}, {510, 120}, {639, 120},               // page 7
    {137, 100}, {257, 100}, {389, 100}, {510, 100}, {639, 100},               // page 8
    {132, 110}, {253, 110}, {387, 110}, {517, 110}, {638, 110},               // page 9
    {132, 110}, {253, 110}, {387, 110}, {517, 110}, {638, 110},               // page 10
    {224, 84}, {527, 84},                                                    // page 11
    {247, 140}, {540, 130},                                                  // page 12
};

// Last main tool of pages 1 to 12. The leading 0 stands for the page before the first, so the
// tools of page 1 start at 0 + 1 without a special case. The values must rise and end at
// kMainTools, because mainToolPage takes the first entry that is not below the tool number.
constexpr std::array<int, kPages + 1> kLastMain = {0, 2, 9, 15, 21, 26, 31, 36, 41, 46, 51, 53, 55};

// Applicators sit beside their palette, differently on each palette page.
engine::Vec2 applicatorShift(int page) {
    // Page 8 takes the default branch. Pages without palettes would get it too, but extraToolHome
    // asks for palettes 22 to 41, which lie on pages 5 to 8.
    switch (page) {
        case 5: return {35, 20};
        case 6: return {35, 5};
        case 7: return {35, -45};
        default: return {35, -25};
    }
}

// Rows follow the order of Paint, with row 0 for value 1. A row with too few points would still
// compile and leave default points at its end, so keep fifty in each. The left and right split at
// index 25 holds for the first three rows; the lips row mixes both sides.
constexpr engine::Vec2 kDotTable[kPaintCategories][kDots] = {
    {  // eyebrow
        {322.13, 625.9}, {315.22, 630.87}, {309.17, 634.76}, {277, 646}, {294, 643},
        {300, 636}, {285, 643}, {305, 639}, {299, 641}, {295, 638},
        {304, 634}, {290, 641}, {281, 645}, {308, 638}, {302, 640},
        {291, 644}, {288, 644}, {306, 636}, {303, 637}, {298, 638},
        {296, 641}, {293, 640}, {307, 633}, {309, 632}, {301, 638},
        {452, 646}, {419, 632}, {434, 643}, {425, 640}, {443, 645},
        {431, 637}, {439, 641}, {424, 634}, {420, 637}, {448, 645},
        {435, 639}, {430, 641}, {427, 637}, {442, 642}, {438, 644},
        {424, 637}, {445, 643}, {421, 634}, {441, 644}, {437, 642},
        {433, 641}, {433, 638}, {429, 639}, {429, 636}, {427, 641},
    },
    {  // eye shadow
        {288.2, 550.9}, {271.24, 551.98}, {256.32, 555.01}, {284, 648}, {223, 615},
        {324, 601}, {260, 620}, {223, 580}, {295, 617}, {257, 647},
        {237, 634}, {317, 623}, {321, 580}, {302, 638}, {278, 629},
        {242, 613}, {228, 598}, {309, 608}, {252, 633}, {271, 642},
        {291, 631}, {305, 626}, {233, 622}, {266, 631}, {321, 612},
        {509, 601}, {405, 587}, {450, 646}, {488, 635}, {416, 625},
        {462, 618}, {506, 577}, {438, 615}, {486, 611}, {419, 603},
        {431, 639}, {470, 644}, {501, 622}, {448, 629}, {476, 625},
        {408, 612}, {462, 632}, {496, 602}, {430, 626}, {425, 614},
        {405, 600}, {504, 589}, {489, 623}, {506, 612}, {450, 618},
    },
    {  // blush
        {274.26, 426.2}, {291.23, 434.2}, {302.14, 448.03}, {235, 506}, {230, 454},
        {284, 495}, {266, 462}, {220, 481}, {257, 489}, {289, 471},
        {251, 443}, {265, 511}, {244, 471}, {273, 480}, {237, 488},
        {268, 445}, {282, 456}, {251, 504}, {229, 469}, {251, 458},
        {269, 497}, {258, 474}, {225, 495}, {277, 468}, {287, 483},
        {508, 482}, {438, 474}, {477, 443}, {469, 512}, {474, 478},
        {500, 456}, {451, 451}, {446, 499}, {494, 504}, {468, 460},
        {455, 482}, {492, 473}, {478, 496}, {484, 458}, {462, 497},
        {452, 467}, {494, 488}, {463, 444}, {506, 468}, {482, 510},
        {440, 487}, {489, 447}, {463, 472}, {457, 508}, {503, 495},
    },
    {  // lips
        {321.16, 435.06}, {333.16, 436.14}, {340.18, 439.17}, {402, 435}, {370, 422},
        {381, 440}, {361, 440}, {351, 424}, {388, 426}, {371, 434},
        {361, 429}, {351, 435}, {341, 428}, {392, 438}, {379, 429},
        {395, 430}, {386, 433}, {362, 422}, {374, 440}, {354, 441},
        {344, 434}, {377, 423}, {368, 428}, {367, 439}, {357, 434},
        {378, 435}, {364, 434}, {354, 429}, {348, 440}, {348, 429},
        {336, 431}, {357, 424}, {397, 437}, {387, 439}, {383, 425},
        {374, 428}, {391, 433}, {366, 424}, {338, 435}, {399, 432},
        {383, 436}, {345, 426}, {385, 429}, {382, 432}, {375, 432},
        {391, 429}, {357, 438}, {344, 438}, {395, 434}, {389, 436},
    },
};

}  // namespace

// The header's extern declaration gives this const array external linkage; without it the array
// would be private to this file. The blank before .mp3 is part of the name in eleven entries,
// while TERRIFIC and GOOD 1 have none.
const std::string kPraiseClips[13] = {
    "SO STYLISH .mp3", "MY FAVORITE .mp3", "SUPERB .mp3",  "LOOKS GOOD .mp3",  "TERRIFIC.mp3",
    "UNIQUE .mp3",     "WOW .mp3",         "GORGEOUS .mp3", "LOVE IT .mp3",    "SO PRETTY .mp3",
    "FANTASTIC .mp3",  "AWESOME .mp3",     "GOOD 1.mp3",
};

// The tests run upwards, so each one relies on the smaller numbers being gone already. The
// subtraction turns the tool number into the picture's own number: tool 17 passes the tests up to
// 15 and becomes Eye Lash 5 (17 - 12), continuing the buttons 1 to 3 of tools 10 to 12.
std::string mainToolImage(int n) {
    if (n <= 5) return numbered("MakeUp_Bottomtool_%d.png", n);
    if (n <= 9) return numbered("EyeBrow_Pattern_1_%d.png", n - 5);
    if (n <= 12) return numbered("Eye Lash %d_Button.png", n - 9);
    if (n <= 15) return numbered("Eyelash_Pattern_1_%d.png", n - 12);
    if (n <= 18) return numbered("Eye Lash %d_Button.png", n - 12);
    if (n <= 21) return numbered("Eyelash_Pattern_4_%d.png", n - 18);
    if (n <= 31) return numbered("MakeUp_Shadow Tool %d_Penal.png", n - 21);
    if (n <= 41) return numbered("MakeUp_Blusher Tool %d_Penal.png", n - 31);
    if (n <= 51) return numbered("MakeUp_PanelLipestick_%d.png", n - 41);
    switch (n) {
        case 52: return "Makeup_Comb-Button_Penal.png";
        case 53: return "Makeup_Crown_BUtton_Penal.png";
        case 54: return "Makeup_Earing-Button_Penal.png";
        default: return "Makeup_Neckless_Button_Penal.png";
    }
}

// A number outside 1..55 gives a default-constructed position.
engine::Vec2 mainToolHome(int n) { return (n >= 1 && n <= kMainTools) ? kMainHome[n] : engine::Vec2(); }

int mainToolPage(int n) {
    // Finds the first page whose last tool is not below n: for tool 16 the entries 2, 9 and 15 are
    // too small and 21 fits, so it is page 4. Numbers below 1 land on page 1 and numbers above 55
    // on page 12.
    for (int p = 1; p <= kPages; ++p)
        if (n <= kLastMain[size_t(p)]) return p;
    return kPages;
}

// Extra tools 12 to 21 restart at picture 1, so tool 12 uses MakeUp_blushuse_1.
std::string extraToolImage(int n) {
    if (n <= 11) return numbered("MakeUp_Bottomtoolextra_%d.png", n);
    return numbered("MakeUp_blushuse_%d.png", n - 11);
}

engine::Vec2 extraToolHome(int n) {
    if (n <= 1) return {599, 114};
    // Extra tools 2 to 21 pair with palettes 22 to 41. Extra tool 2 belongs to palette 22 on page
    // 5, so its home is 127, 88 plus 35, 20, which is 162, 108.
    const int palette = n + 20;
    return mainToolHome(palette) + applicatorShift(mainToolPage(palette));
}

int extraToolPage(int n) { return n <= 1 ? 1 : mainToolPage(n + 20); }

int lastMainTool(int page) { return (page >= 0 && page <= kPages) ? kLastMain[size_t(page)] : 0; }

// Holds the number before the page's first extra tool, matching lastMainTool(page - 1). Page 6
// gives 6 here and 11 from extraLast, so a loop from first + 1 covers 7 to 11; other pages give 0
// and 0, an empty loop.
int extraFirst(int page) { return (page >= 5 && page <= 8) ? 1 + 5 * (page - 5) : 0; }

int extraLast(int page) { return (page >= 5 && page <= 8) ? 6 + 5 * (page - 5) : 0; }

bool isDragMainTool(int n) { return (n >= 6 && n <= 9) || (n >= 42 && n <= 51); }

std::string thumbnailImage(int category, int n) {
    switch (category) {
        case 1: return numbered("Makeup_Lence %d_Thumb.png", n);
        case 2: return numbered("Makeup_EYe-Liner-%d_Thumb.png", n);
        case 3: return numbered("Makeup_Hair %d_Thumb.png", n);
        case 4: return numbered("Makeup_Crown-%d_Thumb.png", n);
        case 5: return numbered("Makeup_Earing %d_Thumb.png", n);
        default: return numbered("Makeup_Neckles-%d_Thumb.png", n);
    }
}

float thumbnailScale(int category) {
    constexpr float kScale[kSideCategories + 1] = {0, 1.0f, 1.0f, 0.7f, 0.8f, 0.8f, 0.6f};
    return (category >= 1 && category <= kSideCategories) ? kScale[category] : 0;
}

float thumbnailSpacing(int category) {
    // Negative gaps pull neighbours closer together than their picture heights would put them.
    constexpr float kSpacing[kSideCategories + 1] = {0, 20, 30, -60, 9, -20, -30};
    return (category >= 1 && category <= kSideCategories) ? kSpacing[category] : 0;
}

int categoryOpener(int category) {
    constexpr int kOpener[kSideCategories + 1] = {0, 1, 2, 52, 53, 54, 55};
    return (category >= 1 && category <= kSideCategories) ? kOpener[category] : 0;
}

int categoryForCode(int code) {
    // Searches categoryOpener instead of keeping a second table, so the two directions cannot
    // disagree. Code 0 matches nothing, since no category has opener 0.
    for (int c = 1; c <= kSideCategories; ++c)
        if (categoryOpener(c) == code) return c;
    return 0;
}

engine::Vec2 dotPosition(Paint category, int k) {
    const int c = int(category) - 1;
    // Both indexes are checked because a Paint cast from a number may lie outside the enum.
    if (c < 0 || c >= kPaintCategories || k < 0 || k >= kDots) return {};
    return kDotTable[c][k];
}

engine::Vec2 brushOffset(Paint category) {
    switch (category) {
        case Paint::EyeBrow: return {-10, 120};
        case Paint::EyeShadow: return {-40, 70};
        case Paint::Blush: return {-10, 80};
        case Paint::Lips: return {-10, 120};
    }
    return {};
}

// A negative y puts the canvas centre below the lower edge of the cut picture, as the high areas
// need. For the eyebrow, a canvas centre at height 512 with y -106 makes the cut start at 512 +
// 106 = 618, just under the lowest eyebrow dot at 625.9.
engine::Vec2 captureCutPoint(Paint category) {
    switch (category) {
        case Paint::Lips: return {76.5f, 105};
        case Paint::EyeBrow: return {219, -106};
        case Paint::EyeShadow: return {201.5f, -5};
        case Paint::Blush: return {183, 94.8f};
    }
    return {};
}

const char* captureFile(Paint category) {
    switch (category) {
        case Paint::Lips: return kLipsCaptureFile;
        case Paint::EyeBrow: return kBrowCaptureFile;
        case Paint::EyeShadow: return kShadowCaptureFile;
        case Paint::Blush: return kBlushCaptureFile;
    }
    return "";
}

engine::Vec2 flyStart(int category, int n) {
    constexpr float kLensY[5] = {770.49f, 676.69f, 588.94f, 497.09f, 410.21f};
    constexpr float kOtherY[5] = {763.57f, 671.72f, 585.91f, 494.06f, 405.23f};
    // Items 1 to 5 and 6 to 10 share the same five heights, so item 7 uses slot 1 like item 2.
    // Adding 5 before the second remainder keeps the slot within 0..4 even for n below 1, where %
    // gives a negative result.
    const int slot = ((n - 1) % 5 + 5) % 5;
    return {705.54f, category == 1 ? kLensY[slot] : kOtherY[slot]};
}

}  // namespace makeup
