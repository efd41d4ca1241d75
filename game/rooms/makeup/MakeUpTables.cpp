#include "game/rooms/makeup/MakeUpTables.h"

#include <array>
#include <cstdio>

namespace makeup {

namespace {

std::string format(const char* pattern, int a) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, a);
    return buffer;
}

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

constexpr std::array<int, kPages + 1> kLastMain = {0, 2, 9, 15, 21, 26, 31, 36, 41, 46, 51, 53, 55};

// Applicators sit beside their palette, differently on each palette page.
engine::Vec2 applicatorShift(int page) {
    switch (page) {
        case 5: return {35, 20};
        case 6: return {35, 5};
        case 7: return {35, -45};
        default: return {35, -25};
    }
}

constexpr engine::Vec2 kDotTable[kPaintCategories][kDots] = {
    {  // eyebrow
        {322.13, 625.9}, {315.22, 630.87}, {309.17, 634.76}, {230, 632}, {269, 648},
        {291, 646}, {241, 640}, {297, 636}, {280, 644}, {304, 642},
        {288, 640}, {236, 636}, {298, 644}, {303, 634}, {275, 648},
        {285, 646}, {309, 640}, {294, 640}, {310, 630}, {301, 638},
        {284, 642}, {281, 648}, {305, 638}, {306, 632}, {298, 640},
        {499, 632}, {418, 638}, {459, 648}, {439, 640}, {488, 640},
        {447, 648}, {429, 636}, {431, 644}, {419, 630}, {424, 642},
        {494, 636}, {453, 646}, {445, 642}, {437, 646}, {423, 634},
        {434, 638}, {442, 646}, {449, 644}, {435, 642}, {430, 640},
        {425, 638}, {419, 634}, {491, 638}, {421, 640}, {462, 648},
    },
    {  // eye shadow
        {288.2, 550.9}, {271.24, 551.98}, {256.32, 555.01}, {281, 652}, {221, 616},
        {326, 604}, {222, 576}, {261, 618}, {319, 570}, {295, 620},
        {242, 644}, {304, 642}, {319, 626}, {230, 596}, {263, 640},
        {241, 622}, {279, 630}, {307, 606}, {318, 588}, {229, 632},
        {238, 608}, {290, 640}, {253, 630}, {218, 602}, {306, 628},
        {511, 604}, {403, 586}, {448, 648}, {413, 626}, {488, 638},
        {504, 566}, {461, 616}, {435, 612}, {486, 610}, {415, 604},
        {469, 648}, {432, 634}, {503, 624}, {502, 586}, {410, 568},
        {472, 630}, {450, 630}, {497, 600}, {487, 624}, {422, 616},
        {406, 614}, {474, 616}, {448, 616}, {461, 638}, {403, 600},
    },
    {  // blush
        {274.26, 426.2}, {291.23, 434.2}, {302.14, 448.03}, {232, 508}, {286, 501},
        {226, 454}, {266, 466}, {240, 480}, {260, 515}, {252, 442},
        {292, 474}, {264, 491}, {218, 485}, {282, 453}, {246, 461},
        {248, 500}, {276, 479}, {268, 445}, {226, 471}, {256, 478},
        {232, 493}, {274, 510}, {238, 446}, {246, 514}, {292, 488},
        {510, 489}, {438, 465}, {462, 513}, {486, 443}, {474, 478},
        {440, 494}, {492, 511}, {458, 445}, {506, 462}, {490, 491},
        {460, 493}, {458, 466}, {486, 463}, {476, 502}, {472, 454},
        {448, 479}, {496, 476}, {450, 505}, {446, 453}, {502, 501},
        {498, 450}, {510, 475}, {478, 515}, {472, 441}, {436, 482},
    },
    {  // lips
        {321.16, 435.06}, {333.16, 436.14}, {340.18, 439.17}, {406, 434}, {372, 420},
        {381, 444}, {361, 438}, {350, 422}, {390, 424}, {394, 440},
        {377, 432}, {361, 426}, {339, 426}, {350, 434}, {371, 442},
        {352, 444}, {397, 430}, {387, 434}, {381, 422}, {368, 432},
        {357, 432}, {346, 428}, {365, 420}, {384, 428}, {327, 438},
        {401, 438}, {347, 440}, {388, 442}, {379, 438}, {375, 426},
        {359, 444}, {341, 432}, {332, 430}, {369, 426}, {359, 420},
        {355, 438}, {355, 426}, {393, 434}, {373, 436}, {367, 438},
        {390, 430}, {384, 438}, {376, 444}, {364, 442}, {363, 432},
        {344, 436}, {402, 432}, {397, 436}, {394, 426}, {390, 438},
    },
};

}  // namespace

const std::string kPraiseClips[13] = {
    "SO STYLISH .mp3", "MY FAVORITE .mp3", "SUPERB .mp3",  "LOOKS GOOD .mp3",  "TERRIFIC.mp3",
    "UNIQUE .mp3",     "WOW .mp3",         "GORGEOUS .mp3", "LOVE IT .mp3",    "SO PRETTY .mp3",
    "FANTASTIC .mp3",  "AWESOME .mp3",     "GOOD 1.mp3",
};

std::string mainToolImage(int n) {
    if (n <= 5) return format("MakeUp_Bottomtool_%d.png", n);
    if (n <= 9) return format("EyeBrow_Pattern_1_%d.png", n - 5);
    if (n <= 12) return format("Eye Lash %d_Button.png", n - 9);
    if (n <= 15) return format("Eyelash_Pattern_1_%d.png", n - 12);
    if (n <= 18) return format("Eye Lash %d_Button.png", n - 12);
    if (n <= 21) return format("Eyelash_Pattern_4_%d.png", n - 18);
    if (n <= 31) return format("MakeUp_Shadow Tool %d_Penal.png", n - 21);
    if (n <= 41) return format("MakeUp_Blusher Tool %d_Penal.png", n - 31);
    if (n <= 51) return format("MakeUp_PanelLipestick_%d.png", n - 41);
    switch (n) {
        case 52: return "Makeup_Comb-Button_Penal.png";
        case 53: return "Makeup_Crown_BUtton_Penal.png";
        case 54: return "Makeup_Earing-Button_Penal.png";
        default: return "Makeup_Neckless_Button_Penal.png";
    }
}

engine::Vec2 mainToolHome(int n) { return (n >= 1 && n <= kMainTools) ? kMainHome[n] : engine::Vec2(); }

int mainToolPage(int n) {
    for (int p = 1; p <= kPages; ++p)
        if (n <= kLastMain[size_t(p)]) return p;
    return kPages;
}

std::string extraToolImage(int n) {
    if (n <= 11) return format("MakeUp_Bottomtoolextra_%d.png", n);
    return format("MakeUp_blushuse_%d.png", n - 11);
}

engine::Vec2 extraToolHome(int n) {
    if (n <= 1) return {599, 114};
    const int palette = n + 20;
    return mainToolHome(palette) + applicatorShift(mainToolPage(palette));
}

int extraToolPage(int n) { return n <= 1 ? 1 : mainToolPage(n + 20); }

int lastMainTool(int page) { return (page >= 0 && page <= kPages) ? kLastMain[size_t(page)] : 0; }

int extraFirst(int page) { return (page >= 5 && page <= 8) ? 1 + 5 * (page - 5) : 0; }

int extraLast(int page) { return (page >= 5 && page <= 8) ? 6 + 5 * (page - 5) : 0; }

bool isDragMainTool(int n) { return (n >= 6 && n <= 9) || (n >= 42 && n <= 51); }

std::string thumbnailImage(int category, int n) {
    switch (category) {
        case 1: return format("Makeup_Lence %d_Thumb.png", n);
        case 2: return format("Makeup_EYe-Liner-%d_Thumb.png", n);
        case 3: return format("Makeup_Hair %d_Thumb.png", n);
        case 4: return format("Makeup_Crown-%d_Thumb.png", n);
        case 5: return format("Makeup_Earing %d_Thumb.png", n);
        default: return format("Makeup_Neckles-%d_Thumb.png", n);
    }
}

float thumbnailScale(int category) {
    constexpr float kScale[kSideCategories + 1] = {0, 1.0f, 1.0f, 0.7f, 0.8f, 0.8f, 0.6f};
    return (category >= 1 && category <= kSideCategories) ? kScale[category] : 0;
}

float thumbnailSpacing(int category) {
    constexpr float kSpacing[kSideCategories + 1] = {0, 20, 30, -60, 9, -20, -30};
    return (category >= 1 && category <= kSideCategories) ? kSpacing[category] : 0;
}

int categoryOpener(int category) {
    constexpr int kOpener[kSideCategories + 1] = {0, 1, 2, 52, 53, 54, 55};
    return (category >= 1 && category <= kSideCategories) ? kOpener[category] : 0;
}

int categoryForCode(int code) {
    for (int c = 1; c <= kSideCategories; ++c)
        if (categoryOpener(c) == code) return c;
    return 0;
}

engine::Vec2 dotPosition(Paint category, int k) {
    const int c = int(category) - 1;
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
        case Paint::Lips: return "imageMakeUpLipstic1.png";
        case Paint::EyeBrow: return "imageMakeUpEyeBrow1.png";
        case Paint::EyeShadow: return "imageMakeUpEyeShadow.png";
        case Paint::Blush: return "imageMakeUpSpongeBlush.png";
    }
    return "";
}

engine::Vec2 flyStart(int category, int n) {
    constexpr float kLensY[5] = {770.49f, 676.69f, 588.94f, 497.09f, 410.21f};
    constexpr float kOtherY[5] = {763.57f, 671.72f, 585.91f, 494.06f, 405.23f};
    const int slot = ((n - 1) % 5 + 5) % 5;
    return {705.54f, category == 1 ? kLensY[slot] : kOtherY[slot]};
}

}  // namespace makeup
